// SPDX-License-Identifier: MIT
// The end of a run, in one place: whatever stopped the steps (a failure, the
// abort key, the end of redirected key input) is caught here, the report is
// written, the key prompt shown where it applies, and the exit status chosen.
// Closing the files and putting the terminal back are the work of their
// owners, undone as the failure travels up to here and as the run's
// arrangements go.
#pragma once

#include <functional>

class Console;
struct RunState;

// Runs `steps` to their end, or to whatever stops them, and ends the run:
// after a fatal error the report, then the key prompt when the console is
// used both ways. Returns the run's exit status: 0, or 255 after a failure.
int EndRun(RunState& run, Console& console, const std::function<void()>& steps);
