// SPDX-License-Identifier: MIT
#include "driver/command_line.h"

#include <unistd.h>

#include <cstring>
#include <string_view>

#include "build_version.h"
#include "platform/system/write_all.h"

namespace {

// The arguments that are answered; the first of them on the command line wins.
struct Answered {
  std::string_view argument;
  CommandLineRequest request;
};
constexpr Answered AnsweredFirst[] = {
    {"-h", CommandLineRequest::Help},
    {"--help", CommandLineRequest::Help},
    {"-V", CommandLineRequest::Version},
    {"--version", CommandLineRequest::Version},
};

}  // namespace

// The outer loop walks the arguments and the inner one the table, so the order typed decides: "-V
// --help" answers Version although Help stands first in the table. Starting at 1 passes over the
// program's name, and with no further argument the result is Run.
CommandLineRequest ReadCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    for (const Answered& answered : AnsweredFirst) {
      // The whole text must match, case included: "-v", "-hV" and "--help=x" are passed over like
      // other arguments.
      if (answered.argument == argv[i]) return answered.request;
    }
  }
  return CommandLineRequest::Run;
}

std::string UsageText() {
  return "Usage: tovcomp\n"
         "       tovcomp -h | --help | -V | --version\n"
         "\n"
         "Compiles the questions of BASEBALL.TXT in the current folder into the\n"
         "database TOVRANE.DAT, one 327-byte record per question, seven source lines\n"
         "each. The previous database is kept as OLDDATA. An 80x25 colour screen shows\n"
         "the progress; F10 stops the run at any moment with every file closed.\n"
         "\n"
         "  -h, --help     show this usage and exit\n"
         "  -V, --version  show the version and exit\n"
         "\n"
         "Wherever they stand among the arguments, these answer before anything of\n"
         "a run is set up, touching no file. Any other arguments are ignored.\n"
         "Exit status: 0 the database was written, the line count was refused, or the\n"
         "run was stopped with F10; 1 this usage or the version could not be written;\n"
         "255 a fatal error, reported in one line (on a terminal, then a key awaited).\n"
         "See tovcomp(1), and tovdump(1) to check a source before a run.\n";
}

// The std::string on the left makes each + join text rather than add pointers.
std::string VersionLine() {
  return std::string("tovcomp ") + BuildVersion + "\n";
}

int AnswerCommandLine(CommandLineRequest request) {
  // Every request but Version gets the usage, Run included, so a caller must sort out Run
  // beforehand.
  std::string text = request == CommandLineRequest::Version ? VersionLine() : UsageText();
  // The result is 0 or an error number that strerror can put into words.
  int error = WriteAllBytes(STDOUT_FILENO, text, WhenFull::Fail);
  if (error == 0) return 0;
  std::string complaint = std::string("tovcomp: standard output: ") + std::strerror(error) + "\n";
  // The result of this write is dropped, since no further stream is left to complain on; status 1
  // still tells the caller.
  WriteAllBytes(STDERR_FILENO, complaint, WhenFull::Fail);
  return 1;
}
