// SPDX-License-Identifier: MIT
// tovcomp's command line. The program takes no options and ignores its
// arguments, with the exceptions that a newcomer types first: "-h", "--help",
// "-V" or "--version", wherever it stands among the arguments, answers on
// standard output before anything of a run is set up, so no file is touched,
// no backup is spent and the terminal is left alone.
#pragma once

#include <string>

enum class CommandLineRequest {
  Run,      // no arguments, or only others: the compiler runs
  Help,     // the usage
  Version,  // the program's name and version
};

CommandLineRequest ReadCommandLine(int argc, const char* const* argv);

std::string UsageText();
std::string VersionLine();

// Writes the usage or the version to standard output. Returns the exit
// status: 0, or 1 when standard output cannot take the text, which is then
// said on standard error.
int AnswerCommandLine(CommandLineRequest request);
