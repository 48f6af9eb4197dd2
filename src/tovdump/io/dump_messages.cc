// SPDX-License-Identifier: MIT
#include "tovdump/io/dump_messages.h"

#include <unistd.h>

#include <string>

#include "tovdump/io/write_bytes.h"

void SayOnStandardError(std::string_view text) {
  WriteEveryByte(STDERR_FILENO, text);
}

void Complain(std::string_view name, std::string_view text) {
  SayOnStandardError(std::string(ProgramName) + ": " + std::string(name) + ": " +
                     std::string(text) + "\n");
}

void ComplainOfFaults(std::string_view name, const FaultList& faults) {
  for (const DatabaseFault& fault : faults.first) {
    Complain(name, "offset " + std::to_string(fault.offset) + ": " + fault.text);
  }
  if (faults.count > faults.first.size()) {
    Complain(name, "and " + std::to_string(faults.count - faults.first.size()) + " more");
  }
}
