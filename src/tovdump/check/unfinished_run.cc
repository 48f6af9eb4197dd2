// SPDX-License-Identifier: MIT
#include "tovdump/check/unfinished_run.h"

#include <cstring>
#include <filesystem>

#include "files/unfinished_mark.h"

Failure LookForUnfinishedRun(const InputFile& input, UnfinishedRun& run) {
  // Set first, so that a failure, or a reading other than the two tested below, leaves it at No.
  run = UnfinishedRun::No;
  // The marker is looked for beside a named file only: standard input has
  // no folder.
  std::string folder;
  if (input.owned.IsOpen()) {
    folder = std::filesystem::path(input.name).parent_path().string();
    // A bare name has an empty parent path: "OLDDATA" gives ".", "data/OLDDATA" gives "data". An
    // empty folder is kept to mean none and is passed on as null.
    if (folder.empty()) folder = ".";
  }
  FoundMark found;
  int error = LookForUnfinishedMark(input.fd, folder.empty() ? nullptr : folder.c_str(), found);
  if (error != 0) return Failure(input.name, std::strerror(error));
  if (found.reading == MarkReading::Unfinished) run = UnfinishedRun::Yes;
  if (found.reading == MarkReading::EndUnknown) run = UnfinishedRun::EndUnknown;
  return {};
}

std::string UnfinishedRunText(UnfinishedRun run, std::uint64_t records) {
  // One record with the end unknown ends in ", unless copied over since: 1 record"; otherwise in
  // ": 1 record".
  return std::string("written by a run that did not finish") +
         (run == UnfinishedRun::EndUnknown ? ", unless copied over since: " : ": ") +
         std::to_string(records) + (records == 1 ? " record" : " records");
}
