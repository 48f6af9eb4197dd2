// SPDX-License-Identifier: MIT
#include "tovdump/import/cp437_replacements.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Replaced {
  char32_t character;
  bool hasByte;                      // code page 437 has a byte for it
  std::optional<std::string> bytes;  // the replacement; none: kept out
};

// What --translit makes of a character, each row one kind.
// clang-format off
const Replaced Replacements[] = {
    {0x2019, false, "'"},      // ’ the apostrophe autocorrect types
    {0x2018, false, "'"},      // ‘
    {0x201C, false, "\""},     // “
    {0x201D, false, "\""},     // ”
    {0x2013, false, "-"},      // – en dash
    {0x2014, false, "-"},      // — em dash
    {0x2026, false, "..."},    // … ellipsis
    {0x00A0, true, " "},       // no-break space: a byte of its own, but a space to the wrap
    {0x202F, false, " "},      // narrow no-break space, as French puts before ?
    {0x00AD, false, ""},       // soft hyphen: nothing
    {0x20AC, false, "EUR"},    // € from the table
    {0x2122, false, "TM"},     // ™ by its decomposition
    {0x00E3, false, "a"},      // ã: the letter without its tilde
    {0x00C1, false, "A"},      // Á
    {0x0151, false, "o"},      // ő
    {0x0218, false, "S"},      // Ș: its comma below left out
    {0x01E2, false, "\x92"},   // Ǣ: Æ, which code page 437 has, without its macron
    {0xFB01, false, "fi"},     // ﬁ: a ligature as its letters
    {0x00BE, false, "3/4"},    // ¾, its fraction slash a slash
    {0x0142, false, "l"},      // ł: no decomposition, the letter without its stroke
    {0x0153, false, "oe"},     // œ likewise
    {0x0303, false, ""},       // a tilde that no letter before it takes: left out
    {0x03BB, false, std::nullopt},  // λ: a Greek letter code page 437 does not write
    {0x00E9, true, std::nullopt},   // é has a byte: left as it is
    {0x1F600, false, std::nullopt}, // an emoji: nothing near it
    {0x4E2D, false, std::nullopt},  // 中: nothing near it
};
// clang-format on

TEST(Cp437Replacements, TheTableFirstThenTheLettersWithoutMarks) {
  for (const Replaced& c : Replacements) {
    SCOPED_TRACE(static_cast<unsigned>(c.character));
    EXPECT_EQ(Cp437Replacement(c.character, c.hasByte), c.bytes);
  }
}

TEST(Cp437Replacements, EachKindCountedInTheOrderMade) {
  Cp437Replacements made;
  made.Count(0x2019, "'");
  made.Count(0x00A0, " ");
  made.Count(0x2019, "'");
  made.Count(0x2026, "...");
  EXPECT_EQ(made.Report(), (std::vector<std::string>{"replaced ’ (U+2019) with ' 2 times",
                                                     "replaced U+00A0 with a space once",
                                                     "replaced … (U+2026) with ... once"}));
}

}  // namespace
