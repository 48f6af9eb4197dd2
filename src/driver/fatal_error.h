// The single failure path: the one-line fatal error report and exit status 255.
#pragma once

#include <cstdint>
#include <string>

#include "platform/call_site.h"

// Exactly 8 characters: the name and one trailing blank.
inline constexpr char ModuleName[] = "TOVCOMP ";

// Two 16-bit numbers that name the place the failing operation was called from.
struct FailureAddress {
  std::uint16_t segment;
  std::uint16_t offset;
};

FailureAddress FailureAddressOf(CallSite site);
// The report's text without its line ends, e.g.
// "File not found in module TOVCOMP  at address 2C1F:0031".
std::string FatalErrorReport(std::uint8_t number, FailureAddress address);
// Records the error, writes the report to standard output, and ends the run.
[[noreturn]] void RaiseFatalError(std::uint8_t number, CallSite site = CallSite::Here());
