// SPDX-License-Identifier: MIT
#include "console/redirected_output.h"

#include "console/bytes_below_space.h"
#include "console/text_screen.h"

namespace {

// The column counter's rule for one byte that went out.
void CountByte(RedirectedOutput& out, unsigned char c) {
  switch (c) {
    case 9:
      out.column = ((out.column - 1) / 8 + 1) * 8 + 1;
      break;
    case 10:
    case 11:
    case 12:
    case 13:
      out.column = 1;
      break;
    default:
      ++out.column;
      break;
  }
}

}  // namespace

void LineEnd(RedirectedOutput& out) {
  out.pending.Append("\r\n");
  out.column = 1;
}

namespace {

// The fit rule on the column counter.
void FitText(RedirectedOutput& out, std::size_t length) {
  std::size_t free = out.column > Width ? 0 : static_cast<std::size_t>(Width - out.column + 1);
  if (length > free && out.column != 1) LineEnd(out);
}

}  // namespace

void PrintPlainText(RedirectedOutput& out, std::string_view text) {
  if (text.empty()) return;
  FitText(out, text.size());
  out.pending.Append(text);
  out.column += static_cast<int>(text.size());
}

void PrintText(RedirectedOutput& out, std::string_view text) {
  // A text with no control byte, such as every counter's label, goes out in
  // one step; only the bytes 9 to 13 would move the column otherwise.
  if (!HoldsByteBelowSpace(text)) {
    PrintPlainText(out, text);
    return;
  }
  FitText(out, text.size());
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == 10 || c == 13) {
      out.pending.Append(text.substr(runStart, i - runStart));
      LineEnd(out);
      runStart = i + 1;
    } else {
      CountByte(out, c);
    }
  }
  out.pending.Append(text.substr(runStart));
}

void WritePlainText(RedirectedOutput& out, std::string_view text) {
  out.pending.Append(text);
  for (char c : text) CountByte(out, static_cast<unsigned char>(c));
}
