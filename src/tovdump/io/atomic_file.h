// SPDX-License-Identifier: MIT
// A file that appears complete or not at all: the output is written to a new
// file with a unique name in the same folder (".NAME.tovdump-XXXXXX"), made
// durable, and renamed over NAME only when it is complete. Until then NAME
// keeps its old bytes; a failure or a refusal removes the new file, so no
// half-written or truncated output is ever left under NAME.
//
// NAME may be a symbolic link: the file it leads to is the one replaced, and
// the link stays. A file that is replaced keeps its access bits.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/file_system.h"

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();  // when not committed, the new file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Starts the new file for `name`, an ordinary file or a name not yet
  // taken; the cause of a failure, or empty.
  std::string Open(const std::string& name);
  std::string Write(std::string_view bytes);
  // Makes the new file durable and renames it over the name.
  std::string Commit();

 private:
  void Discard();

  std::string target_;     // the file that is replaced, links followed
  std::string temporary_;  // the new file's name; empty once renamed or removed
  OpenFile file_;
};
