// The terminal arrangements of a run: raw input, the break keys made
// ordinary, the keyboard watch, and the signal handlers that put the terminal
// back however the process ends.
#pragma once

// Before the first step of the run. Nothing is shown.
void StartTerminalSession();
// Undoes everything StartTerminalSession did; harmless when called twice.
void EndTerminalSession();
