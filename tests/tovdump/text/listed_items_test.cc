// SPDX-License-Identifier: MIT
// Lists as the messages join them, at each length where the joining changes:
// none, one, the pair that takes " and " alone, and longer lists whose
// commas stop before the last item.
#include "tovdump/text/listed_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ListCase {
  std::vector<std::string> items;
  std::string listed;
};

const ListCase ListCases[] = {
    {{}, ""},
    {{"a"}, "a"},
    {{"a", "b"}, "a and b"},
    {{"a", "b", "c"}, "a, b and c"},
    {{"a", "b", "c", "d"}, "a, b, c and d"},
    // An item that is itself empty keeps its place.
    {{"", "b"}, " and b"},
};

TEST(Listed, JoinsTheLastTwoWithAndTheOthersWithCommas) {
  for (const ListCase& c : ListCases) {
    EXPECT_EQ(Listed(c.items), c.listed) << c.listed;
  }
}

TEST(Listed, JoinsOneOfThemWithOr) {
  EXPECT_EQ(Listed({"a", "b", "c"}, ListedAs::OneOf), "a, b or c");
  EXPECT_EQ(Listed({"a"}, ListedAs::OneOf), "a");
}

}  // namespace
