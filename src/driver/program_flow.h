// The run of the program: one straight sequence of phases with one loop.
#pragma once

// The whole run; returns the exit status once the run has ended.
int RunProgram();
