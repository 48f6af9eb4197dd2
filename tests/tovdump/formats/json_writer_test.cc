// SPDX-License-Identifier: MIT
#include "tovdump/formats/json_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dump_test_support.h"

namespace {

using namespace std::string_literals;

// Pins the exact JSON written for single strings and for whole databases. A table checks the
// escaping alone; the database tests then build records in memory and compare the text, with cases
// for no records, a negative number and a length that is no whole number of records. The writer
// returns its faults and fills the string passed to it, so each database test looks at both.
struct EscapeCase {
  // A std::string rather than a C string, so that the NUL case keeps its one byte.
  std::string bytes;
  std::string json;
};

// Each byte is one JSON character of the same value.
const EscapeCase Escapes[] = {
    {"plain text", "\"plain text\""},
    {"\"", "\"\\\"\""},                       // quote
    {"\\", "\"\\\\\""},                       // backslash
    {"/~ ", "\"/~ \""},                       // printable ASCII stands as itself
    {"\0"s, "\"\\u0000\""},                   // NUL
    {"\t\n\r", "\"\\u0009\\u000a\\u000d\""},  // no short escapes: one form for every control byte
    {"\x1f", "\"\\u001f\""},
    {"\x7f", "\"\\u007f\""},                        // DEL
    {"\x80\xe9\xff", "\"\\u0080\\u00e9\\u00ff\""},  // high bytes, not UTF-8
};

TEST(JsonText, EscapesEachByteAsOneCharacterOfItsValue) {
  for (const EscapeCase& c : Escapes) EXPECT_EQ(JsonText(c.bytes), c.json);
}

// Golden text written out by hand.
TEST(DatabaseJson, GivesEachRecordOnALineWithoutTheFillingSpaces) {
  std::string database = MakeRecord(1, {"Who hit 755?", "", "Babe \"The\" Ruth", "Hank\nAaron", " ",
                                        "Barry\tBonds  ", "2"}) +
                         MakeRecord(2, {"Q", "", "a", "b", "c", "d", ""});
  std::string json;
  ASSERT_TRUE(WriteDatabaseJson(database, json).empty());
  EXPECT_EQ(
      json,
      "[\n"
      "{\"number\": 1, \"question\": [\"Who hit 755?\", \"\"], \"answers\": [\"Babe \\\"The\\\" "
      "Ruth\", \"Hank\\u000aAaron\", \"\", \"Barry\\u0009Bonds\"], \"correct\": \"2\"},\n"
      "{\"number\": 2, \"question\": [\"Q\", \"\"], \"answers\": [\"a\", \"b\", \"c\", \"d\"], "
      "\"correct\": \"\"}\n"
      "]\n");
}

TEST(DatabaseJson, GivesAnyNumberAsStored) {
  std::string json;
  ASSERT_TRUE(WriteDatabaseJson(MakeRecord(-5, {}), json).empty());
  // The comma and blank after the number belong to the search, so a number such as -50 would not
  // match.
  EXPECT_NE(json.find("{\"number\": -5, "), std::string::npos) << json;
}

TEST(DatabaseJson, AnEmptyDatabaseIsAnEmptyArray) {
  std::string json;
  EXPECT_TRUE(WriteDatabaseJson("", json).empty());
  EXPECT_EQ(json, "[]\n");
}

TEST(DatabaseJson, RefusesAPartRecord) {
  std::string json;
  std::vector<DatabaseFault> faults = WriteDatabaseJson(MakeRecord(1, {}) + "x", json);
  ASSERT_EQ(faults.size(), 1u);
  // A record is 2 bytes of number, 2 * 72 of question, 4 * 45 of answers and 1 of correct answer,
  // 327 in all, so the fault points at the odd byte after it.
  EXPECT_EQ(faults[0].offset, 327u);
  // The whole record before the odd byte is not written either.
  EXPECT_EQ(json, "");
}

}  // namespace
