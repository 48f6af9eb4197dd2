// SPDX-License-Identifier: MIT
// Question texts between code page 437 and UTF-8: what the game shows, the
// exact UTF-8 rules, and the reasons a text has no code page 437 form.
#include "tovdump/text/cp437_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/code_page_437.h"
#include "tovdump/text/question_wrap.h"
#include "tovdump/text/utf8_text.h"

namespace {

TEST(Cp437Text, WhatTheGameShows) {
  // The literal is split after \xA9 because a hex escape takes every hex digit that follows, and
  // the "a" of "al" would join it. Each byte of é becomes a character of its own: C3 gives ├ and
  // A9 gives ⌐.
  EXPECT_EQ(Cp437AsShown("Montr\xC3\xA9"
                         "al"),
            "Montr├⌐al")
      << "UTF-8 read as code page 437";
  EXPECT_EQ(Cp437AsShown(Utf8ByteOrderMark), "∩╗┐");
  // The explicit length 3 keeps the text past the zero byte, where a plain literal would end at
  // "a".
  EXPECT_EQ(Cp437AsShown(std::string("a\0b", 3)), "a b") << "the screen draws byte 0 blank";
  EXPECT_EQ(Cp437ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3))
      << "as text, byte 0 is U+0000";
  EXPECT_EQ(Cp437ToUtf8("\x82\n\x0D\x1A"), "é◙♪→");
}

TEST(Cp437Text, EveryByteButNulMakesTheTripThroughUtf8) {
  std::string bytes;
  // The count starts at 1 because U+0000 is refused on the way back, and b is an int because a
  // char could not reach 256 to end the loop.
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  std::string back;
  Failure problem = Utf8ToCp437(Cp437ToUtf8(bytes), back);
  ASSERT_FALSE(problem) << problem.Cause();
  EXPECT_EQ(back, bytes);
}

// The conversion goes sixteen or eight bytes at a time while they are
// printable ASCII: every byte, at every place of a window and past it, in
// texts of every length around the windows' sizes, must come out as its own
// character, from a text that ends where it ends and from one with room
// after it.
TEST(Cp437Text, EveryByteAtEveryPlaceOfTheFastPathsConverts) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string utf8;
    AppendUtf8(utf8, Cp437Character(static_cast<unsigned char>(byte)));
    for (std::size_t length = 1; length <= 40; ++length) {
      for (std::size_t place = 0; place < length; ++place) {
        std::string text(length, 'q');
        text[place] = static_cast<char>(byte);
        std::string expected =
            std::string(place, 'q') + utf8 + std::string(length - place - 1, 'q');
        // Room after the text, filled with blanks as a record's fields are.
        std::string padded = text + std::string(16, ' ');
        char out[40 * 3 + 16];
        char* end = WriteCp437AsUtf8(text, out);
        ASSERT_EQ(std::string(out, end), expected) << "byte " << byte << " at " << place;
        end = WriteCp437AsUtf8Padded(std::string_view(padded).substr(0, length), out);
        ASSERT_EQ(std::string(out, end), expected) << "padded: byte " << byte << " at " << place;
      }
    }
  }
}

TEST(Cp437Text, TellsWhereAndWhyATextHasNoForm) {
  struct Case {
    std::string utf8;
    // Counted from 1 in characters, not bytes: in "ab€" the euro sign is character 3.
    std::size_t character;
    const char* text;
  };
  const Case cases[] = {
      {"ab€", 3, "U+20AC '€' has no byte in code page 437"},
      {"x\xF0\x9F\x98\x80", 2, "U+1F600 '😀' has no byte in code page 437"},
      {std::string("n\0", 2), 2, "U+0000 (NUL), which no source line can hold"},
      {"\xC2\x85", 1, "U+0085 has no byte in code page 437"},
      {"a\xE9", 2, "bytes that are not UTF-8"},
  };
  for (const Case& c : cases) {
    std::string bytes;
    Failure problem = Utf8ToCp437(c.utf8, bytes);
    ASSERT_TRUE(problem) << c.text;
    EXPECT_EQ(problem.Cause(), "character " + std::to_string(c.character) + ": " + c.text);
  }
}

TEST(Utf8Text, KeepsToTheExactRules) {
  struct Case {
    std::string bytes;
    // Counted from 0 in bytes, and it names where the broken sequence starts: "ok\xE2\x82" gives
    // 2, the lead byte, not the end where the third byte is wanting.
    std::size_t firstBad;  // npos when the whole is UTF-8
    const char* why;
  };
  constexpr std::size_t All = std::string::npos;
  const Case cases[] = {
      {"plain ASCII", All, "ASCII is UTF-8"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", All, "two, three and four bytes"},
      {"a\xC0\xAF", 1, "an overlong slash"},
      {"\xED\xA0\x80", 0, "a surrogate"},
      {"\xF4\x90\x80\x80", 0, "past U+10FFFF"},
      {"ok\xE2\x82", 2, "cut short at the end"},
      {"\x80", 0, "a continuation byte alone"},
      {"\xC3(", 0, "a lead byte without its continuation"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstNonUtf8Byte(c.bytes), c.firstBad) << c.why;
  }
}

TEST(WrapQuestion, BreaksAtTheLastBlankThatFits) {
  struct Case {
    std::string text;
    std::string first;
    std::string second;  // "!" when the text cannot be wrapped
  };
  const std::string a72(72, 'a');
  // The blanks at the break belong to neither line, so both after "two" vanish. With 40 c's, a
  // blank, 40 d's and " e", the later blank lies at offset 81, past 72, so the break falls at
  // offset 40. The last case has a blank to break at, but its 73 y's overflow the second line.
  const Case cases[] = {
      {"short", "short", ""},
      {a72, a72, ""},
      {a72 + " next", a72, "next"},
      {"one two  " + std::string(70, 'b'), "one two", std::string(70, 'b')},
      {std::string(40, 'c') + " " + std::string(40, 'd') + " e", std::string(40, 'c'),
       std::string(40, 'd') + " e"},
      {std::string(73, 'x'), "", "!"},
      {"x " + std::string(73, 'y'), "", "!"},
  };
  for (const Case& c : cases) {
    std::string first, second;
    Failure why = WrapQuestion(c.text, 72, first, second);
    bool wrapped = !why;
    EXPECT_EQ(wrapped, c.second != "!") << c.text << ": " << why.Cause();
    if (!wrapped) continue;
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

}  // namespace
