// SPDX-License-Identifier: MIT
#include "tovdump/io/unfinished_run.h"

#include <cstring>
#include <filesystem>

#include "files/file_names.h"
#include "files/unfinished_mark.h"

// Asks the files layer for the mark of an unfinished run on an open input and turns its reading
// into an UnfinishedRun, which UnfinishedRunText puts into words. The result starts as No and
// stays so for other readings and when the look fails, so the returned Failure must be checked
// first.
Failure LookForUnfinishedRun(const InputFile& input, UnfinishedRun& run) {
  run = UnfinishedRun::No;
  // The marker is looked for beside a named file only: standard input has
  // no folder.
  std::string folder;
  MarkPlace place;
  if (input.owned.IsOpen()) {
    std::filesystem::path path(input.name);
    folder = path.parent_path().string();
    if (folder.empty()) folder = ".";
    // folder is declared outside this block so that the pointer from c_str() stays valid during
    // the look below.
    place = {.folder = folder.c_str(), .namedAsDatabase = path.filename() == DatabaseFileName};
  }
  FoundMark found;
  int error = LookForUnfinishedMark(input.fd, place, found);
  if (error != 0) return Failure(input.name, std::strerror(error));
  if (found.reading == MarkReading::Unfinished) run = UnfinishedRun::Yes;
  if (found.reading == MarkReading::EndUnknown) run = UnfinishedRun::EndUnknown;
  return {};
}

std::string UnfinishedRunText(UnfinishedRun run, std::uint64_t records) {
  return std::string("written by a run that did not finish") +
         (run == UnfinishedRun::EndUnknown ? ", unless copied over since: " : ": ") +
         std::to_string(records) + (records == 1 ? " record" : " records");
}
