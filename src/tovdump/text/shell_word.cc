// SPDX-License-Identifier: MIT
#include "tovdump/text/shell_word.h"

#include "tovdump/text/utf8_text.h"
#include "tovdump/text/visible_text.h"

namespace {

constexpr char Digits[] = "0123456789abcdef";

bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("._/-+,:@%=").find(c) != std::string_view::npos;
}

// The length of the printable character at `at`, or 0 for a control
// character or a byte that is not UTF-8.
std::size_t PrintableAt(std::string_view name, std::size_t at) {
  auto byte = static_cast<unsigned char>(name[at]);
  if (byte < 0x20 || byte == 0x7F) return 0;
  if (byte < 0x80) return 1;
  char32_t character;
  std::size_t length;
  if (!DecodeUtf8(name, at, character, length)) return 0;
  // A C1 control or a bidirectional control, as messages write them out.
  std::string_view sequence = name.substr(at, length);
  return Visible(sequence) == sequence ? length : 0;
}

// The escapes of $'...' with a letter of their own.
char EscapeLetter(unsigned char byte) {
  switch (byte) {
    case 0x07:
      return 'a';
    case 0x08:
      return 'b';
    case 0x09:
      return 't';
    case 0x0A:
      return 'n';
    case 0x0B:
      return 'v';
    case 0x0C:
      return 'f';
    case 0x0D:
      return 'r';
    case 0x1B:
      return 'e';
    default:
      return 0;
  }
}

}  // namespace

std::string ShellWord(std::string_view name) {
  bool plain = !name.empty();
  bool printable = true;
  for (std::size_t at = 0; at < name.size();) {
    plain = plain && IsPlain(name[at]);
    std::size_t length = PrintableAt(name, at);
    printable = printable && length != 0;
    at += length == 0 ? 1 : length;
  }
  if (plain) return std::string(name);
  if (printable) {
    std::string quoted = "'";
    for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }
  std::string quoted = "$'";
  for (std::size_t at = 0; at < name.size();) {
    std::size_t length = PrintableAt(name, at);
    if (length != 0) {
      if (name[at] == '\'' || name[at] == '\\') quoted += '\\';
      quoted += name.substr(at, length);
      at += length;
      continue;
    }
    auto byte = static_cast<unsigned char>(name[at++]);
    quoted += '\\';
    if (char letter = EscapeLetter(byte)) {
      quoted += letter;
    } else {
      // Always two digits, so that a hex digit after it is not taken in.
      quoted += 'x';
      quoted += Digits[byte >> 4];
      quoted += Digits[byte & 0xF];
    }
  }
  return quoted + "'";
}
