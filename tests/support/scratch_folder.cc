// SPDX-License-Identifier: MIT
#include "support/scratch_folder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// The constructor creates a uniquely named folder that the object owns until its destructor
// deletes it, and the file methods reach into it through PathOf. Failures to create or write
// throw, while a missing file reads as empty and cleanup swallows its errors. The guard class
// changes the current directory of the whole process, so nested guards have to end in reverse
// order.
ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tovcomp-test-XXXXXX").string();
  // mkdtemp fills in the six X's in place, so the real name exists in the string only after this
  // call.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Give back write access that a test took away, so everything can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored)) ::chmod(it->path().c_str(), 0755);
  }
  ::chmod(path_.c_str(), 0755);
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::PathOf(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void ScratchFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + PathOf(name));
}

std::string ScratchFolder::Read(std::string_view name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScratchFolder::Exists(std::string_view name) const {
  struct stat st {};
  // lstat looks at a link itself, so a dangling symbolic link still counts as existing.
  return ::lstat(PathOf(name).c_str(), &st) == 0;
}

CurrentDirectory::CurrentDirectory(const std::string& dir) {
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
}

CurrentDirectory::~CurrentDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}
