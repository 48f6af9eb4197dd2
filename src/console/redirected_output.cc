#include "console/redirected_output.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console/text_screen.h"

namespace {

// Whether one of the eight bytes of `word` lies in 9 to 13, the bytes that
// move the column counter other than one column on: exact for every byte,
// with no carry from one byte into the next.
bool HoldsColumnControl(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kLow7 = kOnes * 127;
  std::uint64_t low = word & kLow7;
  // Per byte: the top bit set where the low seven bits lie below 14, and where
  // they lie above 8; a high byte is out through ~word.
  std::uint64_t belowFourteen = kOnes * (127 + 14) - low;
  std::uint64_t aboveEight = low + kOnes * (127 - 8);
  return (belowFourteen & ~word & aboveEight & kOnes * 128) != 0;
}

// Whether the text holds a tab or a line or page control, eight bytes at a
// time: the counters' texts hold none and go out in one step.
bool HoldsColumnControl(std::string_view text) {
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if (HoldsColumnControl(word)) return true;
  }
  std::uint64_t last = 0;  // the last bytes, and NULs after them
  for (std::size_t i = at; i < text.size(); ++i) {
    last |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i - at));
  }
  return HoldsColumnControl(last);
}

// The column counter's rule for one byte that went out.
void CountByte(RedirectedOutput& out, unsigned char c) {
  switch (c) {
    case 9:
      out.Column = ((out.Column - 1) / 8 + 1) * 8 + 1;
      break;
    case 10:
    case 11:
    case 12:
    case 13:
      out.Column = 1;
      break;
    default:
      ++out.Column;
      break;
  }
}

}  // namespace

void LineEnd(RedirectedOutput& out) {
  out.Pending += "\r\n";
  out.Column = 1;
}

void PrintText(RedirectedOutput& out, std::string_view text) {
  if (text.empty()) return;
  std::size_t free = out.Column > Width ? 0 : static_cast<std::size_t>(Width - out.Column + 1);
  if (text.size() > free && out.Column != 1) LineEnd(out);
  // A text with no tab and no line or page control, such as every counter's,
  // goes out in one step.
  if (!HoldsColumnControl(text)) {
    out.Pending.append(text);
    out.Column += static_cast<int>(text.size());
    return;
  }
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == 10 || c == 13) {
      out.Pending.append(text.substr(runStart, i - runStart));
      LineEnd(out);
      runStart = i + 1;
    } else {
      CountByte(out, c);
    }
  }
  out.Pending.append(text.substr(runStart));
}

void WritePlainText(RedirectedOutput& out, std::string_view text) {
  out.Pending.append(text);
  for (char c : text) CountByte(out, static_cast<unsigned char>(c));
}
