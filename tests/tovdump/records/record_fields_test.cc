// SPDX-License-Identifier: MIT
// A field's significant bytes, found from its end sixteen, eight and one
// blank at a time: the last byte that is not a blank, at every place of
// fields of every width up to past the widest, is where the line ends.
#include "tovdump/records/record_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SignificantBytes, EndAtTheLastByteThatIsNotABlank) {
  for (std::size_t width = 0; width <= 80; ++width) {
    EXPECT_EQ(SignificantBytes(std::string(width, ' ')), "") << "all blanks, width " << width;
    for (std::size_t last = 0; last < width; ++last) {
      // Blanks before the last byte are kept; a high byte and a NUL are text.
      std::string field(width, ' ');
      field[0] = '\xFF';
      field[last] = last % 2 == 0 ? 'x' : '\0';
      EXPECT_EQ(SignificantBytes(field), field.substr(0, last + 1))
          << "last byte at " << last << " of " << width;
    }
  }
}

}  // namespace
