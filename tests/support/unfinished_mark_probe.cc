// SPDX-License-Identifier: MIT
#include "support/unfinished_mark_probe.h"

#include <sys/xattr.h>

#include <stdexcept>

namespace {

// The attribute's presence alone is the mark, whatever its value, and both functions act on a
// symbolic link itself, not its target.
constexpr char kMark[] = "user.tovcomp.unfinished";

}  // namespace

bool CarriesUnfinishedMark(const std::string& path) {
  return ::lgetxattr(path.c_str(), kMark, nullptr, 0) >= 0;
}

void PlantUnfinishedMark(const std::string& path) {
  if (::lsetxattr(path.c_str(), kMark, "", 0, 0) != 0) {
    throw std::runtime_error("cannot mark " + path);
  }
}
