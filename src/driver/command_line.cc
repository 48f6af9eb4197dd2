// SPDX-License-Identifier: MIT
#include "driver/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/system/file_system.h"

namespace {

// Every byte, or the errno of the write that failed.
int SendEveryByte(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    FileResult put = WriteFileBlock(fd, bytes.data(), bytes.size());
    if (put.Failed()) return put.error;
    if (put.value == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(put.value));
  }
  return 0;
}

}  // namespace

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
  int error = SendEveryByte(STDOUT_FILENO, text);
  if (error == 0) return 0;
  std::string complaint = std::string("tovcomp: standard output: ") + std::strerror(error) + "\n";
  SendEveryByte(STDERR_FILENO, complaint);
  return 1;
}
