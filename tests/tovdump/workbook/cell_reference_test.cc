// SPDX-License-Identifier: MIT
// Cell references both ways, to the last column a spreadsheet has.
#include "tovdump/workbook/cell_reference.h"

#include <gtest/gtest.h>

namespace {

struct ReferenceCase {
  std::size_t column;
  std::int64_t row;
  const char* reference;
};

const ReferenceCase Cases[] = {
    {0, 1, "A1"},   {1, 7, "B7"},    {25, 10, "Z10"},
    {26, 2, "AA2"}, {255, 3, "IV3"}, {16383, 1048576, "XFD1048576"},  // Excel's last cell
};

TEST(CellReference, NamesAndReadsCells) {
  for (const ReferenceCase& c : Cases) {
    EXPECT_EQ(CellReference(c.column, c.row), c.reference);
    std::size_t column = 0;
    std::int64_t row = 0;
    ASSERT_TRUE(ParseCellReference(c.reference, column, row)) << c.reference;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
  std::size_t column = 0;
  std::int64_t row = 0;
  EXPECT_TRUE(ParseCellReference("$C$4", column, row));
  EXPECT_EQ(column, 2u);
  // The last: more digits than any row has, which must not overflow.
  for (const char* wrong : {"", "A", "7", "a1", "A0", "AAAA1", "A1B", "A1234567890",
                            "B00000000000000000000000000000000001433721040000001433721043"}) {
    EXPECT_FALSE(ParseCellReference(wrong, column, row)) << wrong;
  }
}

}  // namespace
