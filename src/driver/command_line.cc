// SPDX-License-Identifier: MIT
#include "driver/command_line.h"

#include <unistd.h>

#include <cstring>
#include <string_view>

#include "platform/system/write_all.h"

CommandLineRequest ReadCommandLine(int argc, const char* const* argv) {
  if (argc != 2) return CommandLineRequest::Run;
  std::string_view only = argv[1];
  if (only == "--help") return CommandLineRequest::Help;
  if (only == "--version") return CommandLineRequest::Version;
  return CommandLineRequest::Run;
}

std::string UsageText() {
  return "Usage: tovcomp\n"
         "       tovcomp --help | --version\n"
         "\n"
         "Compiles the questions of BASEBALL.TXT in the current folder into the\n"
         "database TOVRANE.DAT, one 327-byte record per question, seven source lines\n"
         "each. The previous database is kept as OLDDATA. An 80x25 colour screen shows\n"
         "the progress; F10 stops the run at any moment with every file closed.\n"
         "\n"
         "  --help     show this usage and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "Any other arguments are ignored.\n"
         "Exit status: 0 the database was written, the line count was refused, or the\n"
         "run was stopped with F10; 255 a fatal error, reported in one line.\n"
         "See tovcomp(1), and tovdump(1) to check a source before a run.\n";
}

std::string VersionLine() {
  return std::string("tovcomp ") + TOVCOMP_VERSION + "\n";
}

int AnswerCommandLine(CommandLineRequest request) {
  std::string text = request == CommandLineRequest::Version ? VersionLine() : UsageText();
  int error = WriteAllBytes(STDOUT_FILENO, text, WhenFull::Fail);
  if (error == 0) return 0;
  std::string complaint = std::string("tovcomp: standard output: ") + std::strerror(error) + "\n";
  WriteAllBytes(STDERR_FILENO, complaint, WhenFull::Fail);
  return 1;
}
