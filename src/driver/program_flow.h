// SPDX-License-Identifier: MIT
// The run of the program: one straight sequence of phases with one loop.
#pragma once

class Console;
struct RunState;

// The steps of a run, from arming the abort key to the last record. The
// normal end, and the end after a refused line count, are plain returns;
// anything else that stops the run is thrown (run_stop.h).
void RunSteps(RunState& run, Console& console);
// The whole run, with the arrangements of its start and end; returns the exit
// status.
int RunProgram();
