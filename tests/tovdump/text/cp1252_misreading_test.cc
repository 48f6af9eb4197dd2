// SPDX-License-Identifier: MIT
// UTF-8 read as Windows-1252 and saved again is found where it starts, with
// the character it stands for; text that only looks like it is left alone.
#include "tovdump/text/cp1252_misreading.h"

#include <gtest/gtest.h>

namespace {

struct MisreadCase {
  const char* why;
  const char* text;
  bool found;
  std::size_t offset;  // where the misread characters start, in bytes
  const char* shown;
  const char* meant;
};

// clang-format off
const MisreadCase Cases[] = {
    {"é as Ã©", "Caf\xC3\x83\xC2\xA9 or tea?", true, 3, "\xC3\x83\xC2\xA9", "\xC3\xA9"},
    {"à as Ã and a no-break space", "Voil\xC3\x83\xC2\xA0", true, 4, "\xC3\x83\xC2\xA0", "\xC3\xA0"},
    {"a byte-order mark as ï»¿", "\xC3\xAF\xC2\xBB\xC2\xBFquestion1", true, 0,
     "\xC3\xAF\xC2\xBB\xC2\xBF", "a byte-order mark"},
    {"’ as â€™, its middle byte one of Windows-1252's own characters", "It\xC3\xA2\xE2\x82\xAC\xE2\x84\xA2s",
     true, 2, "\xC3\xA2\xE2\x82\xAC\xE2\x84\xA2", "\xE2\x80\x99"},
    {"text as it should be", "Caf\xC3\xA9 or tea?", false, 0, "", ""},
    {"É before a no-break space is French, not a misreading", "\xC3\x89\xC2\xA0", false, 0, "", ""},
    {"ï» in French typed as it is", "na\xC3\xAF\xC2\xBB", false, 0, "", ""},
    {"Ã alone", "\xC3\x83 x", false, 0, "", ""},
};
// clang-format on

TEST(Cp1252Misreading, FindsUtf8ReadAsWindows1252) {
  for (const MisreadCase& c : Cases) {
    SCOPED_TRACE(c.why);
    std::optional<Cp1252Misreading> found = FindCp1252Misreading(c.text);
    ASSERT_EQ(found.has_value(), c.found);
    if (!found) continue;
    EXPECT_EQ(found->offset, c.offset);
    EXPECT_EQ(found->shown, c.shown);
    EXPECT_EQ(found->meant, c.meant);
  }
}

}  // namespace
