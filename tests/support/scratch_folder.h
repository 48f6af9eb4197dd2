// SPDX-License-Identifier: MIT
// Temporary folders for tests, removed with everything in them.
#pragma once

#include <string>
#include <string_view>

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view name) const;
  void Write(std::string_view name, std::string_view bytes) const;
  // The file's bytes; empty when it is missing.
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::string path_;
};

// Makes `dir` the current directory for the lifetime of the guard.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& dir);
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::string previous_;
};
