// The PC glyph table: the upper half agrees with the C library's own CP437
// converter; the lower half has pictures where the converter has controls.
#include "console/code_page_glyphs.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

TEST(CodePageGlyphs, TheUpperHalfMatchesTheSystemsCp437Table) {
  iconv_t convert = iconv_open("UTF-8", "CP437");
  if (convert == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP437 converter here";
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

TEST(CodePageGlyphs, NoByteBecomesAControlCharacter) {
  for (int b = 0; b <= 0xFF; ++b) {
    char32_t glyph = GlyphOf(static_cast<unsigned char>(b));
    EXPECT_TRUE(glyph >= 0x20 && glyph != 0x7F && (glyph < 0x80 || glyph >= 0xA0)) << "byte " << b;
  }
  EXPECT_EQ(GlyphOf(0), U' ');
  EXPECT_EQ(GlyphOf('A'), U'A');
  EXPECT_EQ(GlyphOf(0x7F), U'\u2302');
}

}  // namespace
