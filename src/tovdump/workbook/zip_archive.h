// SPDX-License-Identifier: MIT
// A workbook's zip container, read from bytes in memory through libzip: its
// parts by name, each unpacked in blocks and never past a bound, so that a
// part that unpacks to far more than its packed size (a zip bomb) is refused
// with a message before it can fill the memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct zip;

class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens the archive in `bytes`, which must outlive it; the cause of a
  // failure, or empty.
  std::string Open(std::string_view bytes);
  // Whether the archive holds a part of that name.
  bool Has(const std::string& name) const;
  // The part's bytes in blocks, each handed to `take` (which answers the
  // cause to stop for, or empty); more than `limit` bytes unpacked, a part
  // that is missing, encrypted or damaged each stop it with their cause.
  std::string Read(const std::string& name, std::size_t limit,
                   const std::function<std::string(std::string_view)>& take);
  // The whole part, as Read.
  std::string ReadWhole(const std::string& name, std::size_t limit, std::string& bytes);

 private:
  struct zip* zip_ = nullptr;
};
