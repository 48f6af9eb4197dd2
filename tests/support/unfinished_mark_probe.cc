// SPDX-License-Identifier: MIT
#include "support/unfinished_mark_probe.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Plants and reads back both forms of the mark, the attribute and the marker file. Text built from
// a fresh stat of the database ties the mark to it: device and inode say which file, length and
// modification time say its state. Planting throws on failure, while the readers report a missing
// mark as false or empty.
constexpr char Mark[] = "user.tovcomp.unfinished";

struct stat StatOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("cannot look at " + path);
  return st;
}

// "ended LENGTH SECONDS NANOSECONDS" of the file as it is now.
std::string EndedNow(const std::string& path) {
  struct stat st = StatOf(path);
  // A 10-byte file modified at 5 s and 7 ns gives "ended 10 5 7".
  return "ended " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + " " +
         std::to_string(st.st_mtim.tv_nsec);
}

std::string NamingLine(const std::string& path) {
  struct stat st = StatOf(path);
  // The line end closes the number: without it, inode 12 would also match a marker for inode 123.
  return "TOVRANE.DAT device " + std::to_string(st.st_dev) + " inode " + std::to_string(st.st_ino) +
         "\n";
}

void SetMark(const std::string& path, const std::string& value) {
  if (::lsetxattr(path.c_str(), Mark, value.data(), value.size(), 0) != 0) {
    throw std::runtime_error("cannot mark " + path);
  }
}

}  // namespace

std::string MarkerBeside(const std::string& path) {
  return (std::filesystem::path(path).parent_path() / ".tovcomp-unfinished").string();
}

bool CarriesUnfinishedMark(const std::string& path) {
  // Size 0 asks only for the value's length, so an empty value still counts as a mark.
  if (::lgetxattr(path.c_str(), Mark, nullptr, 0) >= 0) return true;
  std::ifstream marker(MarkerBeside(path), std::ios::binary);
  if (!marker) return false;
  std::string bytes((std::istreambuf_iterator<char>(marker)), std::istreambuf_iterator<char>());
  struct stat st {};
  // The stat comes first because NamingLine throws when the database is gone; a prefix match lets
  // an "ended" line follow.
  return ::stat(path.c_str(), &st) == 0 && bytes.starts_with(NamingLine(path));
}

std::string UnfinishedMarkValue(const std::string& path) {
  char value[256];
  ssize_t size = ::lgetxattr(path.c_str(), Mark, value, sizeof value);
  // An empty value and a missing attribute both come back as "".
  return size < 0 ? std::string() : std::string(value, static_cast<std::size_t>(size));
}

void PlantUnfinishedMark(const std::string& path) {
  SetMark(path, "");
}

void PlantEndedMark(const std::string& path) {
  SetMark(path, EndedNow(path));
}

void PlantMarker(const std::string& path, bool ended) {
  std::ofstream marker(MarkerBeside(path), std::ios::binary | std::ios::trunc);
  marker << NamingLine(path);
  if (ended) marker << EndedNow(path) << "\n";
  // Flushing here brings out a write error that the stream's destructor would swallow.
  if (!marker.flush()) throw std::runtime_error("cannot write the marker beside " + path);
}
