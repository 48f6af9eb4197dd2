// SPDX-License-Identifier: MIT
// Runs a command (usually the built tovcomp) in a folder, as a separate
// process without a controlling terminal, and collects its output and status.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct CommandLimits {
  long openFiles = -1;  // RLIMIT_NOFILE, -1: unchanged
  long fileSize = -1;   // RLIMIT_FSIZE in bytes, -1: unchanged
  // Runs without the capabilities that let root ignore file permissions.
  bool withoutPermissionBypass = false;
  // A command still running after this long is killed with everything it
  // started, and the test fails with what it wrote so far: no command can
  // hang the test, whose own time limit would say nothing of what it saw.
  std::chrono::milliseconds timeLimit{90000};
};

struct CommandResult {
  int status = -1;        // exit status, or 128 + signal
  std::string output;     // everything written to standard output
  std::string errors;     // everything written to standard error
  bool timedOut = false;  // killed at the time limit
};

// The path of the built program.
std::string TovcompBinary();
// Runs `argv` in `dir` with `input` as standard input.
CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& dir,
                         const std::string& input = "", const CommandLimits& limits = {});
// Runs tovcomp in `dir`.
CommandResult RunTovcomp(const std::string& dir, const CommandLimits& limits = {});
// Whether a test that needs root and mount namespaces can run; when it
// cannot, on CI the test fails instead of skipping.
bool CanUseMountNamespaces();
bool RunningOnCi();
// Whether strace can trace a program here (it needs ptrace).
bool StraceWorks();
