// Runs a step of the program in the test's own process and reports how the
// run ended: the fatal error number, 0 for an end without error, or -1 when
// the step returned without ending the run.
#pragma once

#include <string>

#include "driver/end_of_run.h"
#include "platform/file_system.h"

struct RunEnd {
  int errorNumber = -1;  // -1: the run did not end
  std::string output;    // what the step wrote to standard output
};

template <typename Step>
RunEnd RunStep(Step&& step);

// ---

#include <gtest/gtest.h>

template <typename Step>
RunEnd RunStep(Step&& step) {
  RunErrorNumber = 0;
  ExitStatus = 0;
  RunEnd end;
  testing::internal::CaptureStdout();
  try {
    step();
  } catch (const RunEnded&) {
    end.errorNumber = RunErrorNumber;
  }
  end.output = testing::internal::GetCapturedStdout();
  CloseEveryOpenFile();
  RunErrorNumber = 0;
  ExitStatus = 0;
  return end;
}
