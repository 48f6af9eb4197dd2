// SPDX-License-Identifier: MIT
// The ways an operation stops the run from below: a failure with its error
// number, the abort key taken at a step boundary, and the end of redirected
// key input. Each is thrown where it happens, prints nothing, and travels up
// to the driver, which alone ends the run.
#pragma once

#include <cstdint>

#include "platform/base/call_site.h"
#include "platform/base/error_numbers.h"

// A failing operation: its error number and the call site it was called from.
struct FatalError {
  ErrorNumber number;
  CallSite site;
};

// F10 was taken at a step boundary: the run ends with every file closed.
struct AbortKeyTaken {};

// Standard input, not the console, came to its end while a key was awaited.
struct InputEnded {};

// Throws FatalError{number, site}.
[[noreturn]] void RaiseFatalError(ErrorNumber number, CallSite site = CallSite::Here());
