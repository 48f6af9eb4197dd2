// SPDX-License-Identifier: MIT
#include "tovdump/text/shown_control_bytes.h"

#include <array>
#include <vector>

#include "platform/base/code_page_437.h"
#include "tovdump/text/listed_items.h"

namespace {

// Each control byte by its value, as an operator would know it.
// clang-format off
constexpr std::array<std::string_view, 32> ControlNames{
    "a NUL",                        // 0x00 (no line holds one)
    "a control byte (SOH)",         // 0x01
    "a control byte (STX)",         // 0x02
    "a control byte (ETX)",         // 0x03
    "a control byte (EOT)",         // 0x04
    "a control byte (ENQ)",         // 0x05
    "a control byte (ACK)",         // 0x06
    "a bell (BEL)",                 // 0x07
    "a backspace (BS)",             // 0x08
    "a tab",                        // 0x09
    "a line feed (LF)",             // 0x0A
    "a vertical tab (VT)",          // 0x0B
    "a form feed (FF)",             // 0x0C
    "a carriage return (CR)",       // 0x0D
    "a control byte (SO)",          // 0x0E
    "a control byte (SI)",          // 0x0F
    "a control byte (DLE)",         // 0x10
    "a control byte (DC1)",         // 0x11
    "a control byte (DC2)",         // 0x12
    "a control byte (DC3)",         // 0x13
    "a control byte (DC4)",         // 0x14
    "a control byte (NAK)",         // 0x15
    "a control byte (SYN)",         // 0x16
    "a control byte (ETB)",         // 0x17
    "a control byte (CAN)",         // 0x18
    "a control byte (EM)",          // 0x19
    "an end-of-file byte (SUB)",    // 0x1A (it ends a source's data)
    "an escape (ESC)",              // 0x1B
    "a control byte (FS)",          // 0x1C
    "a control byte (GS)",          // 0x1D
    "a control byte (RS)",          // 0x1E
    "a control byte (US)",          // 0x1F
};
// clang-format on
constexpr std::string_view DeleteName = "a delete (DEL)";  // 0x7F

std::string Named(unsigned char byte) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string_view name = byte == 0x7F ? DeleteName : ControlNames[byte];
  std::string text(name);
  std::string code = "0x";
  code += Digits[byte >> 4];
  code += Digits[byte & 0xF];
  // "a tab (0x09)", "a bell (BEL, 0x07)"
  if (text.back() == ')') return text.substr(0, text.size() - 1) + ", " + code + ")";
  return text + " (" + code + ")";
}

}  // namespace

bool IsShownControlByte(unsigned char byte) {
  return (byte >= 0x01 && byte < 0x20 && byte != '\n' && byte != '\r') || byte == 0x7F;
}

std::string ShownControlBytes(std::string_view text) {
  std::array<bool, 128> seen{};
  std::vector<std::string> names;
  std::vector<std::string> glyphs;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (!IsShownControlByte(byte) || seen[byte]) continue;
    seen[byte] = true;
    names.push_back(Named(byte));
    std::string glyph;
    AppendGlyph(glyph, byte);
    glyphs.push_back(glyph);
  }
  if (names.empty()) return {};
  return Listed(names) + ", which the game shows as " + Listed(glyphs);
}
