// SPDX-License-Identifier: MIT
// Where in the program a failing operation was called from, as the fatal
// error report's address names it: two 16-bit numbers.
//
// The steps of a run that can fail pass fixed sites of their own, which stay
// the same from version to version however the code around them moves; any
// other call takes its source file and line by default.
#pragma once

#include <cstdint>

struct CallSite {
  std::uint16_t fileCode;  // the source file's base name, hashed to 16 bits
  std::uint16_t line;      // the line of the call in that file

  // FNV-1a over the base name, folded to 16 bits: stable from build to build,
  // unlike a code address under address-space randomisation.
  static constexpr std::uint16_t FileCode(const char* path) {
    const char* base = path;
    for (const char* c = path; *c != '\0'; ++c) {
      if (*c == '/') base = c + 1;
    }
    std::uint32_t hash = 2166136261u;
    for (const char* c = base; *c != '\0'; ++c) {
      hash ^= static_cast<unsigned char>(*c);
      hash *= 16777619u;
    }
    return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFFu));
  }

  static constexpr CallSite Here(const char* file = __builtin_FILE(),
                                 unsigned line = __builtin_LINE()) {
    return CallSite{FileCode(file), static_cast<std::uint16_t>(line)};
  }
};
