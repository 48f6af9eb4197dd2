// SPDX-License-Identifier: MIT
#include "platform/base/code_page_437.h"

#include <array>
#include <utility>

namespace {

// clang-format off
// Bytes 0-31: the PC's picture glyphs (byte 0 is dealt with on its own, below).
constexpr std::array<char32_t, 32> LowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Bytes 128-255: accented letters, box drawing, Greek and mathematics.
constexpr std::array<char32_t, 128> HighGlyphs = {
    // 0x80
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 0x90
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // 0xD0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // 0xF0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// The character of byte 1 to 255 in a text, as a constant expression.
constexpr char32_t CharacterOf(unsigned byte) {
  if (byte < 32) return LowGlyphs[byte];
  if (byte == 127) return 0x2302;  // the PC's little house
  if (byte > 127) return HighGlyphs[byte - 128u];
  return byte;
}

// The highest character that code page 437 has (U+266B, two eighth notes).
constexpr char32_t HighestCharacter = 0x266B;

// Bytes 1 to 255 by their characters, for the way back: one entry per
// character up to the highest, 0 where code page 437 has none, so that a
// character's byte is one look, not a search.
struct ByteByCharacter {
  std::array<unsigned char, HighestCharacter + 1> byte{};
  bool everyCharacterOnce = true;
};

constexpr ByteByCharacter MakeByteByCharacter() {
  ByteByCharacter table;
  for (unsigned byte = 1; byte < 256; ++byte) {
    char32_t character = CharacterOf(byte);
    if (character == 0 || character > HighestCharacter || table.byte[character] != 0) {
      table.everyCharacterOnce = false;
    } else {
      table.byte[character] = static_cast<unsigned char>(byte);
    }
  }
  return table;
}

constexpr ByteByCharacter ByteOfCharacter = MakeByteByCharacter();

// The table's promise, checked where it is built: no two bytes share a character.
static_assert(ByteOfCharacter.everyCharacterOnce, "each byte has a character of its own");

}  // namespace

char32_t Cp437Glyph(unsigned char byte) {
  return byte == 0 ? U' ' : CharacterOf(byte);
}

char32_t Cp437Character(unsigned char byte) {
  return byte == 0 ? U'\0' : CharacterOf(byte);
}

bool Cp437ByteOf(char32_t character, unsigned char& byte) {
  if (character == 0 || character > HighestCharacter) return false;
  if (character < 0x20 || character == 0x7F) {
    byte = static_cast<unsigned char>(character);
    return true;
  }
  byte = ByteOfCharacter.byte[character];
  return byte != 0;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendGlyph(std::string& out, unsigned char byte) {
  if (byte >= 32 && byte < 127) {
    out += static_cast<char>(byte);
    return;
  }
  AppendUtf8(out, Cp437Glyph(byte));
}
