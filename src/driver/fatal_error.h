// SPDX-License-Identifier: MIT
// The fatal error report: the one line that tells which operation failed,
// and where the run called it from.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/call_site.h"
#include "platform/base/run_stop.h"

class Console;

// Exactly 8 characters: the name and one trailing blank.
inline constexpr char ModuleName[] = "TOVCOMP ";

// The report's text without its line ends, e.g.
// "File not found in module TOVCOMP  at address 2C1F:0031": the message, the
// module, and the failure address, the call site's file code and line in four
// hexadecimal digits each.
std::string FatalErrorReport(std::uint8_t number, CallSite site);
// The report between two line ends, as plain console output.
void ReportFatalError(Console& console, const FatalError& failure);
