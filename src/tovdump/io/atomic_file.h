// SPDX-License-Identifier: MIT
// A file that appears complete or not at all: the output is written to a new
// file in the same folder, made durable, and put in NAME's place only when it
// is complete. Until then NAME keeps its old bytes; a failure or a refusal
// removes the new file, so no half-written or truncated output is ever left
// under NAME.
//
// The new file has no name while it is written (O_TMPFILE), so that nothing
// is left of it however the process ends; it is linked in as NAME, or, to
// replace NAME in one step, linked under a unique hidden name
// (".NAME.tovdump-N") and renamed over NAME at once, with the ending signals
// held between the two. Where the file system has no files without a name,
// the new file has the hidden name from the start, and is removed at the
// signals that end a process (SIGINT, SIGTERM, SIGHUP, SIGPIPE).
//
// NAME may be a symbolic link: the file it leads to is the one replaced, and
// the link stays. A file that is replaced keeps its access bits, and its
// owner and group where the process may set them; other hard links to it
// keep the old file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/file_identity.h"
#include "platform/system/file_system.h"
#include "platform/system/removal_on_signal.h"
#include "tovdump/base/failure.h"

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();  // when not committed, the new file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Starts the new file for `name`, an ordinary file or a name not yet
  // taken. Failures are not yet about anything: the output names itself.
  Failure Open(const std::string& name);
  Failure Write(std::string_view bytes);
  // Makes the new file durable and puts it in the name's place, then makes
  // the folder's names durable. A failure of that last step is told as
  // "written, but the folder could not be synced: CAUSE".
  Failure Commit();

 private:
  void Discard();
  FileResult PlaceUnnamedFile();

  std::string target_;      // the file that is replaced, links followed
  std::string folder_;      // the folder of target_
  bool replacing_ = false;  // target_ exists
  std::string temporary_;   // the new file's name while it has one of its own
  OpenFile file_;
  std::optional<RemovalOnSignal> removal_;  // for a new file that has a name from the start
};
