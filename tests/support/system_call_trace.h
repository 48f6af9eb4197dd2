// SPDX-License-Identifier: MIT
// A command run under strace, for the tests that look at the order of its
// system calls or make one of them fail: the trace is written into the
// test's folder and read back line by line.
#pragma once

#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/scratch_folder.h"

// For a test's first line: true when strace can trace here; otherwise
// records a failure under CI=true and returns false, so the caller skips:
//   if (!SystemCallTracingUsable()) GTEST_SKIP() << "strace cannot trace here";
bool SystemCallTracingUsable();
// Runs `argv` in `folder` under strace -f -y (descriptors shown with their
// files), with `options` for strace, the trace into `folder`/strace.log.
CommandResult RunTraced(const ScratchFolder& folder, const std::vector<std::string>& options,
                        const std::vector<std::string>& argv);
// The lines of the trace in order, without the process numbers.
std::vector<std::string> TraceLines(const ScratchFolder& folder);
