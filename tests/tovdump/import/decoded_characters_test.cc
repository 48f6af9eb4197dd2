// SPDX-License-Identifier: MIT
// The line an --encoding import ends with: each character beyond ASCII it
// decoded, with its count, the controls of the upper half by their code so
// that none reaches the terminal, U+0080 to U+009F at both ends.
#include "tovdump/import/decoded_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DecodedCharacters, NamesEachKindAndShowsNoControlRaw) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string line;
  };
  const Case cases[] = {
      {"nothing beyond ASCII", "plain", "decoded from CP1252: no character beyond ASCII"},
      {"letters, the most frequent first",
       "Wei\xc3\x9f"
       "e Stra\xc3\x9f"
       "e \xc3\xa9",
       "decoded from CP1252: \xc3\x9f 2, \xc3\xa9 1"},
      {"the first C1 control, U+0080", "a\xc2\x80", "decoded from CP1252: U+0080 1"},
      {"next line, U+0085", "a\xc2\x85", "decoded from CP1252: U+0085 1"},
      {"the last C1 control, U+009F", "a\xc2\x9f", "decoded from CP1252: U+009F 1"},
      {"no-break space, U+00A0, shown as it is", "a\xc2\xa0", "decoded from CP1252: \xc2\xa0 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodedCharacters(c.utf8, "CP1252"), c.line);
  }
}

}  // namespace
