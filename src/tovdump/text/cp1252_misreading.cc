// SPDX-License-Identifier: MIT
#include "tovdump/text/cp1252_misreading.h"

#include <array>

#include "tovdump/text/utf8_text.h"

namespace {

// The characters Windows-1252 gives the bytes 0x80 to 0x9F; 0 where it
// gives none (those bytes pass as the C1 control characters).
constexpr std::array<char32_t, 32> HighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of `character`, or -1 for a character it lacks.
int Cp1252Byte(char32_t character) {
  if (character >= 0xA0 && character <= 0xFF) return static_cast<int>(character);
  if (character >= 0x80 && character <= 0x9F) return static_cast<int>(character);
  for (std::size_t at = 0; at < HighControls.size(); ++at) {
    if (HighControls[at] != 0 && HighControls[at] == character) return static_cast<int>(0x80 + at);
  }
  return -1;
}

// How many continuation bytes follow the first byte of a UTF-8 character,
// for the first bytes that misread text holds: Â and Ã (the accented letters
// of Western languages), â (typographic punctuation, "â€™" for ’), ï (a
// byte-order mark) and ð (an emoji). Other first bytes are letters that sit
// beside punctuation in real text ("É" before a no-break space), so they are
// not taken for a misreading.
std::size_t Continuations(int first) {
  if (first == 0xC2 || first == 0xC3) return 1;
  if (first == 0xE2 || first == 0xEF) return 2;
  if (first == 0xF0) return 3;
  return 0;
}

}  // namespace

std::optional<Cp1252Misreading> FindCp1252Misreading(std::string_view text) {
  // Each first byte taken (Â Ã â ï ð) is U+00C2 to U+00F0, whose UTF-8 starts
  // with 0xC3: the text is only decoded from there, the rest passed at once.
  for (std::size_t at = text.find('\xC3'); at < text.size(); at = text.find('\xC3', at)) {
    char32_t character = 0;
    std::size_t length = 1;
    if (!DecodeUtf8Quickly(text, at, character, length) || character < 0xC2) {
      at += length;
      continue;
    }
    std::size_t wanted = Continuations(Cp1252Byte(character));
    std::string bytes(1, static_cast<char>(Cp1252Byte(character)));
    std::size_t next = at + length;
    while (wanted != 0 && bytes.size() <= wanted && next < text.size()) {
      char32_t following = 0;
      std::size_t size = 1;
      if (!DecodeUtf8Quickly(text, next, following, size)) break;
      int byte = Cp1252Byte(following);
      if (byte < 0x80 || byte > 0xBF) break;
      bytes += static_cast<char>(byte);
      next += size;
    }
    char32_t meant = 0;
    std::size_t meantLength = 0;
    // Of those that start with ï, only a byte-order mark: "ï»" is French typed in CP1252 too.
    if (wanted != 0 && bytes.size() == wanted + 1 && DecodeUtf8(bytes, 0, meant, meantLength) &&
        meantLength == bytes.size() && (bytes[0] != '\xEF' || meant == 0xFEFF)) {
      return Cp1252Misreading{at, std::string(text.substr(at, next - at)),
                              meant == 0xFEFF ? std::string("a byte-order mark") : bytes};
    }
    at += length;
  }
  return std::nullopt;
}
