// SPDX-License-Identifier: MIT
// Runs a step of the program in the test's own process and tells how it
// stopped: with the error number of the failure it threw, or not at all.
#pragma once

#include "platform/base/run_stop.h"

struct RunEnd {
  int errorNumber = -1;  // -1: the step returned without a failure
  CallSite site{};       // where the failure was reported from
};

template <typename Step>
RunEnd RunStep(Step&& step) {
  RunEnd end;
  try {
    step();
  } catch (const FatalError& failure) {
    end.errorNumber = failure.number;
    end.site = failure.site;
  }
  return end;
}
