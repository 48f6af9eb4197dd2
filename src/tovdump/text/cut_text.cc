// SPDX-License-Identifier: MIT
#include "tovdump/text/cut_text.h"

std::string CutText(std::string_view text, std::size_t most) {
  if (text.size() <= most) return std::string(text);
  std::size_t end = most;
  // A cut falls before a UTF-8 sequence, never inside one (a sequence is at
  // most four bytes; other bytes are cut where they stand).
  for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
       ++back) {
    --end;
  }
  return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size() - end) +
         " more bytes)";
}
