// SPDX-License-Identifier: MIT
// A value echoed in a message: whole when short, else its first characters
// and how many bytes more, never cut inside a UTF-8 sequence.
#include "tovdump/text/cut_text.h"

#include <gtest/gtest.h>

namespace {

struct CutCase {
  std::string text;
  const char* shown;
};

TEST(CutText, ShowsAFewCharactersThenCountsTheRest) {
  const CutCase cases[] = {
      {"", ""},
      {"1e400", "1e400"},
      {std::string(24, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxx"},
      {std::string(5000000, '7'), "777777777777777777777777... (4999976 more bytes)"},
      // "…" is three bytes: 23 x and a "…" would pass 24, so the cut is before it.
      {std::string(23, 'x') + "\xE2\x80\xA6" + "y", "xxxxxxxxxxxxxxxxxxxxxxx... (4 more bytes)"},
      {std::string(30, '\x80'),
       "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80"
       "\x80\x80\x80\x80... (9 more bytes)"},
  };
  for (const CutCase& c : cases) EXPECT_EQ(CutText(c.text), c.shown);
}

}  // namespace
