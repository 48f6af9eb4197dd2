// SPDX-License-Identifier: MIT
#include "support/system_call_trace.h"

#include <gtest/gtest.h>

#include <fstream>

// One file, strace.log in the test's folder, carries the trace: RunTraced has strace write it and
// TraceLines reads it once the command has ended. The probe traces a trivial command first, so a
// caller can skip where tracing is refused.
bool SystemCallTracingUsable() {
  if (RunCommand({"strace", "-o", "/dev/null", "true"}, "/").status == 0) return true;
  if (RunningOnCi()) ADD_FAILURE() << "strace cannot trace here, and CI needs it";
  return false;
}

CommandResult RunTraced(const ScratchFolder& folder, const std::vector<std::string>& options,
                        const std::vector<std::string>& argv) {
  // LeakSanitizer cannot work under a tracer.
  std::vector<std::string> traced{
      "strace", "-f", "-y", "-E", "ASAN_OPTIONS=detect_leaks=0", "-o", folder.PathOf("strace.log")};
  // Options go before argv because strace takes the first word that is no option as the command.
  traced.insert(traced.end(), options.begin(), options.end());
  traced.insert(traced.end(), argv.begin(), argv.end());
  return RunCommand(traced, folder.Path());
}

std::vector<std::string> TraceLines(const ScratchFolder& folder) {
  std::vector<std::string> lines;
  std::ifstream in(folder.PathOf("strace.log"));
  for (std::string line; std::getline(in, line);) {
    // With "12  close(3)" the first space is at 2 and the call starts at 4.
    std::size_t call = line.find_first_not_of(' ', line.find(' '));
    if (call != std::string::npos) lines.push_back(line.substr(call));
  }
  return lines;
}
