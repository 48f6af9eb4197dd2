// SPDX-License-Identifier: MIT
// The PC character table: the upper half agrees with the C library's own
// CP437 converter, the lower half has pictures where the converter has
// controls, and the way back from Unicode is the exact inverse.
#include "platform/base/code_page_437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

namespace {

TEST(CodePage437, TheUpperHalfMatchesTheSystemsCp437Table) {
  iconv_t convert = iconv_open("UTF-8", "CP437");
  // iconv_open fails with (iconv_t)-1.
  if (convert == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    GTEST_SKIP() << "no CP437 converter here";
  }
  for (int b = 0x80; b <= 0xFF; ++b) {
    char in = static_cast<char>(b);
    char out[8] = {};
    char* inPtr = &in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    ASSERT_NE(iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1))
        << b;
    std::string mine;
    AppendGlyph(mine, static_cast<unsigned char>(b));
    EXPECT_EQ(mine, std::string(out, outPtr)) << "byte " << b;
  }
  iconv_close(convert);
}

TEST(CodePage437, NoByteIsDrawnAsAControlCharacter) {
  for (int b = 0; b <= 0xFF; ++b) {
    char32_t glyph = Cp437Glyph(static_cast<unsigned char>(b));
    EXPECT_TRUE(glyph >= 0x20 && glyph != 0x7F && (glyph < 0x80 || glyph >= 0xA0)) << "byte " << b;
  }
  EXPECT_EQ(Cp437Glyph(0), U' ');
  EXPECT_EQ(Cp437Glyph('A'), U'A');
  EXPECT_EQ(Cp437Glyph(0x7F), U'\u2302');
}

// Every byte has a character of its own, and the character leads back to it;
// byte 0 is U+0000, which leads back to no byte.
TEST(CodePage437, EveryByteHasOneCharacterAndBack) {
  std::set<char32_t> seen;
  for (int b = 0; b <= 0xFF; ++b) {
    char32_t c = Cp437Character(static_cast<unsigned char>(b));
    EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares U+" << std::hex << unsigned{c};
    unsigned char back = 0;
    if (b == 0) {
      EXPECT_EQ(c, U'\0');
      EXPECT_FALSE(Cp437ByteOf(c, back));
    } else {
      ASSERT_TRUE(Cp437ByteOf(c, back)) << "byte " << b;
      EXPECT_EQ(back, b);
    }
  }
}

TEST(CodePage437, TheWayBackFromUnicode) {
  struct Case {
    char32_t character;
    bool found;
    unsigned char byte;
    const char* why;
  };
  const Case cases[] = {
      {U' ', true, 0x20, "the space is the space, though byte 0 is drawn as one"},
      {U'\u00A0', true, 0xFF, "the no-break space"},
      {U'\u00E9', true, 0x82, "e acute"},
      {U'\u263A', true, 0x01, "the smiling face of byte 1"},
      {U'\u25D9', true, 0x0A, "the glyph of the LF byte"},
      {U'\t', true, 0x09, "an ASCII control is its own byte"},
      {U'\x7F', true, 0x7F, "and so is DEL"},
      {U'\0', false, 0, "no byte is made up for NUL"},
      {U'\u20AC', false, 0, "the euro sign is not in the table"},
      {U'\U0001F600', false, 0, "nor anything beyond the basic plane"},
  };
  for (const Case& c : cases) {
    unsigned char byte = 0;
    EXPECT_EQ(Cp437ByteOf(c.character, byte), c.found) << c.why;
    if (c.found) {
      EXPECT_EQ(byte, c.byte) << c.why;
    }
  }
}

}  // namespace
