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

#include "tovdump/base/failure.h"

struct zip;

class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens the archive in `bytes`, which must outlive it, or the
  // failure.
  Failure Open(std::string_view bytes);
  // Whether the archive holds a part of that name.
  bool Has(const std::string& name) const;
  // The part's bytes in blocks, each handed to `take` (which answers the
  // failure to stop for, if any); more than `limit` bytes unpacked, a part
  // that is missing, encrypted or damaged each stop it with their cause.
  Failure Read(const std::string& name, std::size_t limit,
               const std::function<Failure(std::string_view)>& take);
  // The whole part, as Read.
  Failure ReadWhole(const std::string& name, std::size_t limit, std::string& bytes);

 private:
  struct zip* zip_ = nullptr;
};
