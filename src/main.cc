// SPDX-License-Identifier: MIT
// tovcomp: compiles BASEBALL.TXT into the question database TOVRANE.DAT.
// Command-line arguments are ignored, but for "--help" and "--version",
// answered wherever they stand.
#include "driver/command_line.h"
#include "driver/program_flow.h"
#include "platform/system/standard_streams.h"

int main(int argc, char** argv) {
  // Nothing can be said where a standard stream could not even be filled.
  if (!FillMissingStandardStreams()) return 255;
  try {
    CommandLineRequest request = ReadCommandLine(argc, argv);
    if (request != CommandLineRequest::Run) return AnswerCommandLine(request);
    return RunProgram();
  } catch (...) {
    // Only a fault of the program itself comes here. Caught so that the run's
    // owners have put the terminal back, then sent on to end the process.
    throw;
  }
}
