// SPDX-License-Identifier: MIT
#include "tovdump/io/unfinished_run.h"

#include <cstring>

#include "files/unfinished_mark.h"

Failure LookForUnfinishedRun(const InputFile& input, bool& unfinished) {
  FileResult found = LookForUnfinishedMark(input.fd);
  unfinished = !found.Failed() && found.value == 1;
  return found.Failed() ? Failure(input.name, std::strerror(found.error)) : Failure();
}

std::string UnfinishedRunText(std::uint64_t records) {
  return "written by a run that did not finish: " + std::to_string(records) +
         (records == 1 ? " record" : " records");
}
