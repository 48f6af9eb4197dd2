// SPDX-License-Identifier: MIT
#include "tovdump/formats/source_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "support/dump_test_support.h"
#include "tovdump/records/record_fields.h"

namespace {

using namespace std::string_literals;

// Checks that a database written back as source text compiles to the same bytes, and that one
// which cannot be written back is refused. A first table covers the line made for a single field.
// The next tests carry whole databases, generated, empty and compiled from a sample, through the
// writer and compare the results. The last ones damage valid records and check the first fault and
// that the output stays empty.
std::string Padded(std::string text, std::size_t width) {
  // Fills with spaces up to the width, but would also cut a longer text, so a case must fit its
  // field: 45 for an answer, 72 for a question line.
  text.resize(width, ' ');
  return text;
}

struct LineCase {
  const char* why;
  std::string field;
  std::string line;
};

// GoogleTest finds this overload by the argument's type and prints the reason in place of the
// struct's raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.why;
}

const LineCase LineCases[] = {
    {"the filling spaces are left to the compiler", Padded("Babe Ruth", 45), "Babe Ruth"},
    {"a field of spaces is an empty line", Padded("", 45), ""},
    {"tabs are text, not filling", Padded("\tx\t", 45), "\tx\t"},
    {"an LF last gets a space, or the line end's CR would be a character", Padded("a\n", 45),
     "a\n "},
    {"a full field ending in LF: the space is one past the width, which the compiler cuts",
     std::string(44, 'x') + "\n", std::string(44, 'x') + "\n "},
    {"LF LF last likewise", Padded("a\n\n", 45), "a\n\n "},
    {"a CR after an LF last needs nothing", Padded("a\n\r", 45), "a\n\r"},
    {"a field starting with an LF needs nothing: only one LF belongs to the line end",
     Padded("\nabc", 45), "\nabc"},
    {"a correct answer of LF", "\n", "\n "},
    {"a correct answer of space is an empty line", " ", ""},
    {"high bytes stand as they are", Padded("\x80\xff", 72), "\x80\xff"},
};

class SourceLineFor : public testing::TestWithParam<LineCase> {};

TEST_P(SourceLineFor, GivesTheLineThatStoresTheFieldBack) {
  // The leading :: is needed: inside this namespace the plain name means the fixture class, not
  // the function under test.
  EXPECT_EQ(::SourceLineFor(GetParam().field), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Fields, SourceLineFor, testing::ValuesIn(LineCases));

// Generated databases written back and compiled again by the compiler's own
// reader and record code: the same bytes every time.
TEST(DatabaseSource, CompilesBackToTheSameBytes) {
  ScratchFolder folder;
  for (std::size_t seed = 0; seed < 24; ++seed) {
    // A fresh generator for each seed lets the seed in a failure message reproduce that database
    // alone.
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::string database = RandomDatabase(random, 80, seed * 7);
    std::string source;
    ASSERT_TRUE(WriteDatabaseSource(database, source).empty()) << "seed " << seed;
    ASSERT_EQ(CompileInProcess(folder, source), database) << "seed " << seed;
  }
}

TEST(DatabaseSource, AnEmptyDatabaseIsAnEmptySource) {
  // Starts with text in it to show that the writer replaces the string's contents and does not
  // append to them.
  std::string source = "left over";
  EXPECT_TRUE(WriteDatabaseSource("", source).empty());
  EXPECT_EQ(source, "");
}

// A source written by hand, with CR LF line ends and no trailing blanks,
// comes back unchanged.
TEST(DatabaseSource, GivesBackTheSampleSourceAsWritten) {
  ScratchFolder folder;
  // Binary mode matters: a text mode that turns CR LF into LF would make the comparison with the
  // written source fail.
  std::FILE* file = std::fopen(TOVCOMP_SAMPLES "/BASEBALL.TXT", "rb");
  ASSERT_NE(file, nullptr);
  std::string original;
  char block[4096];
  // The last block is usually short, so only the count read is appended; a count of 0 ends the
  // loop.
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) != 0;)
    original.append(block, got);
  std::fclose(file);

  std::string source;
  ASSERT_TRUE(WriteDatabaseSource(CompileInProcess(folder, original), source).empty());
  EXPECT_EQ(source, original);
}

struct RefusalCase {
  const char* why;
  // Counted from the start of the database, 327 bytes to a record: 327 + 191 + 3 is the fourth
  // byte of answer 2 in record 2, and 654 is where record 3 begins.
  std::size_t offset;   // where the bad bytes go
  // Number cases replace both bytes of the number, low byte first: 03 00 reads as 3, and FF FF as
  // -1.
  std::string bytes;    // put there
  // Differs from the offset above when harmless bytes lead the replacement: LF CR CR put at 236 is
  // at fault only at 238, its second CR.
  std::size_t faultAt;  // the offset the first reason names
  const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.why;
}

// Offsets within record 1: number 0, question line 1 at 2, line 2 at 74,
// answers at 146, 191, 236, 281, the correct answer at 326.
const RefusalCase Refusals[] = {
    {"a NUL byte", 327 + 191 + 3, "\0"s, 327 + 191 + 3, "answer 2 of record 2 holds a NUL byte"},
    {"a 0x1A byte", 2, "\x1A", 2, "question line 1 of record 1 holds a 0x1A byte"},
    {"a CR after a letter", 146 + 1, "\r", 147, "a CR that does not follow an LF"},
    {"a CR first in a field, even after an LF last in the field before", 73, "\n\r", 74,
     "question line 2 of record 1 holds a CR"},
    {"a second CR after LF CR", 236, "\n\r\r", 238, "answer 3 of record 1 holds a CR"},
    {"a CR as the correct answer", 326, "\r", 326, "correct answer of record 1"},
    {"number 0 first", 0, "\0\0"s, 0, "record 1 has number 0, expected 1"},
    {"a negative number", 654, "\xff\xff", 654, "record 3 has number -1, expected 3"},
    {"a number out of its place", 327, "\x03\x00"s, 327, "record 2 has number 3, expected 2"},
};

class UnwritableDatabase : public testing::TestWithParam<RefusalCase> {};

TEST_P(UnwritableDatabase, IsRefusedWithTheOffsetOfTheCause) {
  const RefusalCase& c = GetParam();
  std::string database =
      MakeRecord(1, {"Who hit 755?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"}) +
      MakeRecord(2, {"Q", "", "a", "b", "c", "d", "1"}) +
      MakeRecord(3, {"Q", "", "a", "b", "c", "d", "1"});
  // Overwrites as many bytes as it puts in, so the length and the offsets of all later fields stay
  // as they were.
  database.replace(c.offset, c.bytes.size(), c.bytes);
  std::string source;
  std::vector<DatabaseFault> faults = WriteDatabaseSource(database, source);
  // Must stop the test here, since front() on an empty vector is undefined.
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults.front().offset, c.faultAt);
  EXPECT_NE(faults.front().text.find(c.reason), std::string::npos) << faults.front().text;
  EXPECT_EQ(source, "") << "nothing is written back";
}

INSTANTIATE_TEST_SUITE_P(Causes, UnwritableDatabase, testing::ValuesIn(Refusals));

TEST(UnwritableDatabase, ALengthThatIsNoWholeNumberOfRecordsIsRefused) {
  // 328 bytes: one whole record and a single byte of a second, so the fault is expected at 327,
  // where the incomplete record starts.
  std::string database = MakeRecord(1, {"Q"}) + "\x02";
  std::string source;
  std::vector<DatabaseFault> faults = WriteDatabaseSource(database, source);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults.front().offset, 327u);
  EXPECT_EQ(source, "");
}

}  // namespace
