// SPDX-License-Identifier: MIT
// The place of a JSON string too long once read, its escapes counted as the
// bytes they stand for, so that the place is the one the reading stops at.
#include "tovdump/banks/json_string_place.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PlaceCase {
  const char* why;
  std::string text;
  std::size_t most;
  std::size_t place;  // the opening quote's offset; the text's size for none
};

TEST(JsonStringPlace, FindsTheFirstStringTooLongOnceRead) {
  const PlaceCase cases[] = {
      {"no string", "[1, 2, {}]", 3, 10},
      {"a value past the bound", R"({"q": "abcd"})", 3, 6},
      {"a key past the bound", R"({"abcd": 1})", 3, 1},
      {"a string at the bound is not past it", R"(["abc", "ab"])", 3, 13},
      {"the first of two", R"(["ab", "abcd", "abcdef"])", 3, 7},
      // Each escape is the bytes it stands for.
      {"an escaped quote is one byte, no end", R"(["x\"abcd"])", 3, 1},
      {"\\u00e9 is two bytes", R"(["a\u00e9"])", 3, 11},
      {"\\u00e9 twice is four", R"(["\u00e9\u00e9"])", 3, 1},
      {"\\u20ac is three bytes", R"(["\u20ac"])", 3, 10},
      {"a surrogate pair is four bytes", R"(["\ud83d\ude00"])", 3, 1},
      {"a surrogate pair at the bound", R"(["\ud83d\ude00"])", 4, 16},
      {"an escaped quote neither ends a string nor starts one", R"(["\"", "abcd"])", 3, 7},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(LongStringPlace(c.text, c.most), c.place);
  }
}

}  // namespace
