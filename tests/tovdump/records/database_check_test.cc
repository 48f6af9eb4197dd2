// SPDX-License-Identifier: MIT
#include "tovdump/records/database_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/dump_test_support.h"

namespace {

// Builds databases in memory with MakeRecord, damages them in a known way and compares the faults
// that CheckDatabase returns by offset and text. Records are 327 bytes and carry their own number,
// so record n belongs at offset (n - 1) * 327. Faults come in the order of their offsets, and one
// does not hide those after it.
std::string ThreeRecords() {
  return MakeRecord(1, {"Q1"}) + MakeRecord(2, {"Q2"}) + MakeRecord(3, {"Q3"});
}

TEST(CheckDatabase, ASoundDatabaseHasNoFault) {
  EXPECT_TRUE(CheckDatabase("").empty());
  EXPECT_TRUE(CheckDatabase(ThreeRecords()).empty());
}

// Every cut of a database: a cut inside a record is one fault, at the start
// of the broken record.
TEST(CheckDatabase, FindsEveryTruncation) {
  std::string whole = ThreeRecords();
  // Both ends are included, so the empty database and the whole one of 981 bytes are tried as
  // well. A cut at 328 leaves a rest of 1 and a fault at offset 327.
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    std::vector<DatabaseFault> faults = CheckDatabase(whole.substr(0, length));
    std::size_t rest = length % 327;
    if (rest == 0) {
      EXPECT_TRUE(faults.empty()) << length;
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << length;
    EXPECT_EQ(faults[0].offset, length - rest);
    std::string last =
        rest == 1 ? "the last byte makes" : "the last " + std::to_string(rest) + " bytes make";
    EXPECT_EQ(faults[0].text, last + " no whole record (records are 327 bytes)");
  }
}

TEST(CheckDatabase, FindsEveryRecordOutOfPlace) {
  std::string database = ThreeRecords() + MakeRecord(4, {"Q4"});
  // Records 2 and 3 swapped, and record 4 numbered 0.
  std::string second = database.substr(327, 327);
  database.replace(327, 327, database.substr(654, 327));
  database.replace(654, 327, second);
  // The number is the first two bytes of a record, and record 4 starts at 3 * 327 = 981.
  database[981] = database[982] = '\0';
  std::vector<DatabaseFault> faults = CheckDatabase(database + "xy");
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_EQ(faults[0].offset, 327u);
  EXPECT_EQ(faults[0].text, "record 2 has number 3, expected 2");
  EXPECT_EQ(faults[1].offset, 654u);
  EXPECT_EQ(faults[1].text, "record 3 has number 2, expected 3");
  EXPECT_EQ(faults[2].offset, 981u);
  EXPECT_EQ(faults[2].text, "record 4 has number 0, expected 4");
  EXPECT_EQ(faults[3].offset, 1308u);  // the two stray bytes
}

// The number is 16-bit: no record can follow record 32767.
TEST(CheckDatabase, NoRecordFollowsNumber32767) {
  std::string database;
  // Records with no fields will do, as the check finds no fault in them.
  for (int number = 1; number <= 32767; ++number) database += MakeRecord(number, {});
  EXPECT_TRUE(CheckDatabase(database).empty());
  database += MakeRecord(32768, {});
  std::vector<DatabaseFault> faults = CheckDatabase(database);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].offset, 32767u * 327u);
  EXPECT_EQ(faults[0].text, "record 32768 lies beyond the last possible record 32767");
}

}  // namespace
