// SPDX-License-Identifier: MIT
#include "tovdump/text/cp437_text.h"

#include <cstdio>

#include "platform/base/code_page_437.h"
#include "tovdump/text/utf8_text.h"

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(text, Cp437Character(static_cast<unsigned char>(c)));
  return text;
}

std::string Cp437AsShown(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) AppendGlyph(text, static_cast<unsigned char>(c));
  return text;
}

namespace {

// Why the character at `place` (from 1) has no code page 437 byte.
Failure NoByteFor(std::size_t place, char32_t codePoint, bool notUtf8) {
  std::string text = "character " + std::to_string(place) + ": ";
  if (notUtf8) return text + "bytes that are not UTF-8";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
  text += code;
  if (codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0)) {
    text += " '";
    AppendUtf8(text, codePoint);
    text += "'";
  }
  return text + (codePoint == 0 ? " (NUL), which no source line can hold"
                                : " has no byte in code page 437");
}

}  // namespace

Failure Utf8ToCp437(std::string_view utf8, std::string& bytes) {
  bytes.clear();
  std::size_t place = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    ++place;
    char32_t character;
    std::size_t length;
    unsigned char byte;
    if (!DecodeUtf8(utf8, at, character, length)) {
      return NoByteFor(place, 0, true);
    }
    if (!Cp437ByteOf(character, byte)) {
      return NoByteFor(place, character, false);
    }
    bytes += static_cast<char>(byte);
    at += length;
  }
  return {};
}
