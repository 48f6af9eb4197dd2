// SPDX-License-Identifier: MIT
// UTF-8 that was read as Windows-1252 and written out again as UTF-8, as a
// spreadsheet makes it when it opens a UTF-8 CSV in the wrong character set
// and saves it: each byte of a character became a character of its own
// ("é" as "Ã©", a byte-order mark as "ï»¿"). Found by reading the text's
// characters back as Windows-1252 bytes and finding a UTF-8 character there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Cp1252Misreading {
  std::size_t offset;  // where the misread characters start in the text
  std::string shown;   // the characters as the text holds them ("Ã©")
  std::string meant;   // the character they stand for ("é"), or "a byte-order mark"
};

// The first place where `text` (UTF-8) holds a character misread so.
std::optional<Cp1252Misreading> FindCp1252Misreading(std::string_view text);
