// Whether standard input and standard output are the console, taken once at
// the start of the run.
#pragma once

extern bool StandardInputIsConsole;
extern bool StandardOutputIsConsole;

void TakeConsoleFacts();
