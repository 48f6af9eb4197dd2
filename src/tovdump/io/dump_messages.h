// SPDX-License-Identifier: MIT
// tovdump's words on standard error, all in one form: "tovdump: NAME: text",
// NAME being the file (or "standard input", "standard output") the text is
// about. What comes from the input (the name, a cell, an option, an encoding
// quoted in the text) is shown Visible, so no message carries its control
// characters to the terminal. A command suggested at the end of a text is
// written as it stands, its names already quoted as shell words with no
// control byte raw, so that it works when pasted. When even standard error
// cannot be written, nobody is left to tell.
#pragma once

#include <string_view>

#include "tovdump/base/failure.h"
#include "tovdump/records/database_check.h"

inline constexpr std::string_view ProgramName = "tovdump";

// The exit statuses of tovdump.
inline constexpr int DoneStatus = 0;
inline constexpr int FailedStatus = 1;   // a failure, faults, findings, differences
inline constexpr int TroubleStatus = 2;  // --lint: refused or unreadable; --diff: trouble
inline constexpr int UsageStatus = 64;   // a wrong command line

// "tovdump: NAME: text" on standard error, then `command` as it stands.
void Complain(std::string_view name, std::string_view text, const SuggestedCommand& command = {});
// The failure as "tovdump: ABOUT: cause" and its command; the answer is
// `status`, the exit status that the failure ends the run with.
int Reported(const Failure& failure, int status = FailedStatus);
// Each kept fault as "tovdump: NAME: offset N: text", then how many more there are.
void ComplainOfFaults(std::string_view name, const FaultList& faults);
// "tovdump: text" and the hint at --help, for a wrong command line.
void ComplainOfUsage(std::string_view text);
