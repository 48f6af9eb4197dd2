// SPDX-License-Identifier: MIT
#include "tovdump/text/visible_text.h"

#include <array>

#include "tovdump/text/utf8_text.h"

namespace {

// Rewrites a text so that control characters become readable escapes. Visible walks it once: ASCII
// is settled by its byte alone, and from 0x80 up DecodeUtf8 decides whether a whole character or a
// single stray byte is handled. AppendByteForm writes the escapes for bytes, AppendCodePointForm
// those for decoded characters.
constexpr char Digits[] = "0123456789abcdef";

// The C0 controls with a letter of their own, by their byte.
struct NamedControl {
  unsigned char byte;
  char letter;
};
constexpr std::array<NamedControl, 8> NamedControls{{
    {0x07, 'a'},
    {0x08, 'b'},
    {0x09, 't'},
    {0x0A, 'n'},
    {0x0B, 'v'},
    {0x0C, 'f'},
    {0x0D, 'r'},
    {0x1B, 'e'},
}};

void AppendByteForm(std::string& out, unsigned char byte) {
  for (const NamedControl& named : NamedControls) {
    if (named.byte == byte) {
      out += '\\';
      out += named.letter;
      return;
    }
  }
  out += "\\x";
  out += Digits[byte >> 4];
  out += Digits[byte & 0xF];
}

void AppendCodePointForm(std::string& out, char32_t character) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += Digits[(character >> shift) & 0xF];
}

bool IsControlCodePoint(char32_t character) {
  return (character >= 0x80 && character <= 0x9F) || (character >= 0x202A && character <= 0x202E) ||
         (character >= 0x2066 && character <= 0x2069);
}

}  // namespace

std::string Visible(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '\\') {
      out += "\\\\";
      ++at;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) {
      AppendByteForm(out, byte);
      ++at;
      continue;
    }
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    char32_t character;
    std::size_t length;
    if (!DecodeUtf8(text, at, character, length)) {
      // Not UTF-8: a terminal would show it as a replacement character, or
      // take a C1 byte as a command, so it is written out.
      AppendByteForm(out, byte);
      ++at;
      continue;
    }
    if (IsControlCodePoint(character)) {
      AppendCodePointForm(out, character);
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}
