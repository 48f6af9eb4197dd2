// SPDX-License-Identifier: MIT
#include "tovdump/io/dump_messages.h"

#include <unistd.h>

#include <string>

#include "tovdump/io/write_bytes.h"
#include "tovdump/text/visible_text.h"

namespace {

void SayOnStandardError(std::string_view text) {
  // When even standard error cannot be written, nobody is left to tell.
  static_cast<void>(WriteEveryByte(STDERR_FILENO, text));
}

}  // namespace

// tovdump's own words hold no backslash and no control character, so the
// whole text made Visible is the text with its parts from the input made
// Visible: the one place where that is done for standard error. A
// command's shell words are made for pasting; made Visible, their escapes
// would be doubled and the pasted command would name another file.
void Complain(std::string_view name, std::string_view text, const SuggestedCommand& command) {
  SayOnStandardError(std::string(ProgramName) + ": " + Visible(name) + ": " + Visible(text) +
                     command.words + "\n");
}

void ComplainOfUsage(std::string_view text) {
  SayOnStandardError(std::string(ProgramName) + ": " + Visible(text) +
                     "\nTry 'tovdump --help' for more information.\n");
}

int Reported(const Failure& failure, int status) {
  Complain(failure.About().empty() ? ProgramName : std::string_view(failure.About()),
           failure.Cause(), failure.Command());
  return status;
}

void ComplainOfFaults(std::string_view name, const FaultList& faults) {
  for (const DatabaseFault& fault : faults.first) {
    Complain(name, "offset " + std::to_string(fault.offset) + ": " + fault.text);
  }
  if (faults.count > faults.first.size()) {
    Complain(name, "and " + std::to_string(faults.count - faults.first.size()) + " more");
  }
}
