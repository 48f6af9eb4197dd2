// SPDX-License-Identifier: MIT
#include "tovdump/lint/source_lint.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/dump_test_support.h"
#include "support/source_lines.h"

namespace {

Lines Without(Lines lines, std::size_t index) {
  // The index counts from 0 and must be that of an existing line. Taking out index 2 twice removes
  // two neighbouring lines, since the next one moves up into its place.
  lines.erase(lines.begin() + static_cast<long>(index));
  return lines;
}

// The new line goes before the one now at the index, and an index equal to the number of lines
// appends. To replace a line, call Without first: in the other order the same index would remove
// the line just added.
Lines With(Lines lines, std::size_t index, const std::string& line) {
  lines.insert(lines.begin() + static_cast<long>(index), line);
  return lines;
}

struct Expected {
  std::int64_t line;
  const char* text;  // a part of the finding's text
};

// A source and everything expected of its lint. Findings and verdict are stated apart because one
// does not settle the other: a cut that loses only blanks has a finding and is still Accepted,
// while a spreadsheet's CSV is Refused with no finding, its reason being in the summary.
struct LintCase {
  const char* why;
  std::string source;
  LintVerdict verdict;
  std::int64_t lineCount;
  // The complete list, in order: a finding too many fails the case as much as one too few.
  std::vector<Expected> findings;
  const char* summary;  // a part of the summary
};

// GoogleTest finds this function by the parameter's type and calls it to describe a case. Without
// it, a failure would show the struct as raw bytes.
void PrintTo(const LintCase& c, std::ostream* out) {
  *out << c.why;
}

// clang-format off
const LintCase Cases[] = {
    {"a sound source",
     Joined(Question("Q1") + Question("Q2")),
     LintVerdict::Accepted,
     14,
     {},
     "14 lines, 2 questions: the compiler accepts it"},
    {"an empty source is a finding: the run would empty the game",
     "",
     LintVerdict::AcceptedWithFindings,
     0,
     {{0, "the source is empty: a run would put an empty TOVRANE.DAT, a game of no questions, "
          "in place of the database (the last one kept as OLDDATA)"}},
     "0 lines, 0 questions: the compiler accepts it and writes an empty database"},
    {"control bytes kept in fields, named with the glyphs the game shows",
     Joined(Lines{"Tab\there", "", "bell\a", "a2", "esc\x1B and\ttab", "a4", "1"}),
     LintVerdict::AcceptedWithFindings,
     7,
     {{1, "question line 1 of question 1 holds a tab (0x09), which the game shows as ○"},
      {3, "answer 1 of question 1 holds a bell (BEL, 0x07), which the game shows as •"},
      {5, "answer 3 of question 1 holds an escape (ESC, 0x1B) and a tab (0x09), which the game "
          "shows as ← and ○"}},
     "the compiler accepts it; look at 3 fields with control bytes"},
    {"a control byte that the compiler cuts off is never shown",
     Joined(With(Without(Question("Q"), 2), 2, std::string(45, 'a') + "\t")),
     LintVerdict::AcceptedWithFindings,
     7,
     {{3, "answer 1 of question 1 is 46 bytes; the compiler keeps the first 45"}},
     "cuts 1 field"},
    {"a first line with commas and column words in prose is a question, not a header",
     Joined(Question("Question, answer1 or answer 2: which is it?")),
     LintVerdict::Accepted,
     7,
     {},
     "7 lines, 1 question: the compiler accepts it"},
    {"a spreadsheet's CSV is answered with the import that reads it",
     "question,answer1,answer2,answer3,answer4,correct\r\nQ,a,b,c,d,1\r\n",
     LintVerdict::Refused,
     2,
     {},
     "a spreadsheet's CSV, not a question source; give it a name of its own, then make the "
     "source from it: mv "},
    {"a line missing in question 2",
     Joined(Question("Q1") + Without(Question("Q2"), 3) + Question("Q3")),
     LintVerdict::Refused,
     20,
     {{14,
       "question 2 is out of step: its seventh line is \"Q3\" (2 bytes), not one character; "
       "line 13 is, so 1 line may be missing among lines 8 to 13"}},
     "20 is not a multiple of 7 (6 lines more than 14, or 1 fewer than 21)"},
    {"an extra line in question 2",
     Joined(Question("Q1") + With(Question("Q2"), 3, "a1b") + Question("Q3")),
     LintVerdict::Refused,
     22,
     {{14, "line 15 is, so 1 line may be extra among lines 8 to 15"}},
     "22 is not a multiple"},
    {"two lines missing",
     Joined(Without(Without(Question("Q1"), 2), 2) + Question("Q2")),
     LintVerdict::Refused,
     12,
     {{7, "line 5 is, so 2 lines may be missing among lines 1 to 5"}},
     "12 is not"},
    {"a blank line at the end",
     Joined(Question("Q1")) + "\r\n",
     LintVerdict::Refused,
     8,
     {{8,
       "line 8 makes no whole question after question 1; it is empty, and blank lines at the "
       "end of the file count as lines"}},
     "8 lines: the compiler refuses it"},
    {"LF line ends",
     Joined(Question("Q1"), "\n"),
     LintVerdict::Refused,
     1,
     {{1,
       "LF line ends: the compiler ends lines only at CR, so this line holds 7 LF bytes as "
       "characters and the file reads as 1 line; convert them to CR LF"},
      {1, "line 1 makes no whole question"}},
     "1 line: the compiler refuses it"},
    {"a question added with LF line ends",
     Joined(Question("Q1")) + Joined(Without(Question("Q2"), 6), "\n") + "2\r\n",
     LintVerdict::Refused,
     8,
     {{8, "mixed line ends: this line holds LF bytes"},
      {8, "line 8 makes no whole question after question 1"}},
     "8 is not a multiple of 7"},
    {"an LF inside a line of a source that compiles",
     Joined(Question("Q1") + With(Without(Question("Q2"), 2), 2, "x\ny")),
     LintVerdict::Accepted,
     14,
     {{10,
       "mixed line ends: this line holds LF bytes, which the compiler "
       "keeps as characters of the line; if they are meant as line ends, convert them"}},
     "the compiler accepts it"},
    {"fields the compiler cuts",
     Joined(Cuts()),
     LintVerdict::AcceptedWithFindings,
     7,
     {{1, "question line 1 of question 1 is 73 bytes; the compiler keeps the first 72"},
      {5, "answer 3 of question 1 is 46 bytes; the compiler keeps the first 45"},
      {7, "correct answer of question 1 is 2 bytes; the compiler keeps the first 1"}},
     "7 lines, 1 question: the compiler accepts it but cuts 3 fields"},
    {"a cut of blanks only loses nothing",
     Joined(With(Without(Question("Q"), 6), 6, "2   ")),
     LintVerdict::Accepted,
     7,
     {{7,
       "correct answer of question 1 is 4 bytes; the compiler keeps "
       "the first 1, losing only blanks"}},
     "the compiler accepts it"},
    {"cuts are not listed past the point where a refused source went out of step",
     Joined(Without(Question("Q1"), 5) + Question(std::string(80, 'q'))),
     LintVerdict::Refused,
     13,
     {{7, "question 1 is out of step"}},
     "13 is not"},
    {"UTF-8 text, with what the game shows and the fix",
     Joined(Question("Q1") + Question("Where is Montréal?")),
     LintVerdict::AcceptedWithFindings,
     14,
     {{8,
       "UTF-8 text: the game reads each byte as one code page 437 character, so \"Montréal?\" "
       "shows as \"Montr├⌐al?\" (1 line holds UTF-8); to convert it: tovdump --import --format "
       "text "}},
     "the compiler accepts it; look at UTF-8 text"},
    {"UTF-8 and other high bytes in one file",
     Joined(Question("Caf\xC3\xA9") + Question("Caf\x82")),
     LintVerdict::AcceptedWithFindings,
     14,
     {{1, "line 8 also holds bytes that are not UTF-8, so the file mixes two encodings"}},
     "look at UTF-8 text"},
    {"a byte-order mark",
     "\xEF\xBB\xBF" + Joined(Question("Q1")),
     LintVerdict::AcceptedWithFindings,
     7,
     {{1, "a UTF-8 byte-order mark starts the file; the game shows it as \"∩╗┐\" before the "
          "first question; to drop it: tovdump --import --format text "}},
     "look at a byte-order mark"},
    {"a question repeated word for word",
     Joined(Question("Q1") + Question("Q2") + Question("Q1")),
     LintVerdict::AcceptedWithFindings,
     21,
     {{15, "question 3 repeats question 1 (line 1) word for word: \"Q1 \""}},
     "look at 1 repeated question"},
    {"equal and empty answers, and correct answers that are not 1 to 4",
     Joined(Lines{"Q1", "", "same", "", "same", "dd", "B"} +
            Lines{"Q2", "", "a1", "b1", "c1", "d1", ""}),
     LintVerdict::AcceptedWithFindings,
     14,
     {{4, "answer 2 of question 1 is empty"},
      {5, "answer 3 of question 1 is the same as answer 1 (line 3): \"same\""},
      {7, "correct answer of question 1 is \"B\", not 1 to 4"},
      {14, "correct answer of question 2 is empty, not 1 to 4"}},
     "look at 1 answer equal to another, 1 empty answer, 2 correct answers not 1 to 4"},
    {"correct answers 0 and 5 are findings, 1 and 4 are not",
     Joined(Lines{"Q1", "", "a", "b", "c", "d", "0"} + Lines{"Q2", "", "a", "b", "c", "d", "5"} +
            Lines{"Q3", "", "a", "b", "c", "d", "1"} + Lines{"Q4", "", "a", "b", "c", "d", "4"}),
     LintVerdict::AcceptedWithFindings,
     28,
     {{7, "correct answer of question 1 is \"0\", not 1 to 4"},
      {14, "correct answer of question 2 is \"5\", not 1 to 4"}},
     "look at 2 correct answers not 1 to 4"},
    {"cuts and other findings together",
     Joined(Cuts() + Cuts()),
     LintVerdict::AcceptedWithFindings,
     14,
     {{1, "question line 1 of question 1 is 73 bytes"},
      {5, "answer 3 of question 1 is 46 bytes"},
      {7, "correct answer of question 1 is 2 bytes"},
      {8, "question line 1 of question 2 is 73 bytes"},
      {8, "question 2 repeats question 1"},
      {12, "answer 3 of question 2 is 46 bytes"},
      {14, "correct answer of question 2 is 2 bytes"}},
     "the compiler accepts it but cuts 6 fields; also 1 repeated question"},
    {"a line of 32766 bytes is only cut",
     Joined(With(Without(Question("Q"), 2), 2, std::string(32766, 'a'))),
     LintVerdict::AcceptedWithFindings,
     7,
     {{3, "answer 1 of question 1 is 32766 bytes; the compiler keeps the first 45"}},
     "cuts 1 field"},
    {"a line of 32767 bytes stops the compiler",
     Joined(With(Without(Question("Q"), 2), 2, std::string(32767, 'a'))),
     LintVerdict::Refused,
     2,
     {{3,
       "the line is 32767 bytes or longer; the compiler stops here with \"Illegal function "
       "call\""}},
     "the compiler stops at line 3 with \"Illegal function call\""},
};
// clang-format on

class LintSourceTable : public testing::TestWithParam<LintCase> {};

// Runs once for each case in the table. A source that the compiler would refuse is still a lint
// that succeeded: only the verdict tells of the refusal, and a failure in place of a lint means
// that there is nothing to compare.
TEST_P(LintSourceTable, PointsAtTheLine) {
  const LintCase& c = GetParam();
  ScratchFolder folder;
  // Written out first because LintSource takes a path, not the bytes.
  folder.Write("BASEBALL.TXT", c.source);
  auto read = LintSource(folder.PathOf("BASEBALL.TXT").c_str());
  // The message is evaluated only when the assertion fails, so the failure is taken only when
  // there is one.
  ASSERT_TRUE(read) << read.TakeFailure().Cause();
  // Refers into read, which has to stay alive for as long as lint is used.
  const SourceLint& lint = *read;
  EXPECT_EQ(lint.verdict, c.verdict);
  EXPECT_EQ(lint.lineCount, c.lineCount);
  EXPECT_NE(lint.summary.find(c.summary), std::string::npos) << lint.summary;
  // Must end the test on a mismatch, as the loop below uses one index for both lists. The message
  // prints the whole report, which shows which finding is extra or lacking.
  ASSERT_EQ(lint.findings.size(), c.findings.size()) << FormatLint("BASEBALL.TXT", lint);
  for (std::size_t at = 0; at < c.findings.size(); ++at) {
    EXPECT_EQ(lint.findings[at].line, c.findings[at].line) << lint.findings[at].text;
    // A part of the text is enough, which lets a case leave out the end of a long finding, such as
    // the command it suggests with the file's path.
    EXPECT_NE(lint.findings[at].text.find(c.findings[at].text), std::string::npos)
        << lint.findings[at].text;
  }
}

// Makes a test of each entry in Cases, numbered by its place, so an entry put in the middle shifts
// the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Sources, LintSourceTable, testing::ValuesIn(Cases));

// The 32767th question is the last the compiler can number. With 32768 questions of 7 lines the
// finding belongs to the first line of the last one: 32767 * 7 + 1 = 229370.
TEST(LintSource, MoreThan32767QuestionsStopTheCompiler) {
  ScratchFolder folder;
  // The source is whole questions throughout, so nothing but their number can be the reason for
  // refusing it.
  folder.Write(
      "BASEBALL.TXT", Joined(Question("Q")) + [] {
        std::string rest;
        // Starts at 2 because the first question is already there, which makes 32768 in all. The
        // number in each text keeps them different, as a repeated question is a finding of its own
        // and just one finding is expected.
        for (int question = 2; question <= 32768; ++question) {
          rest += Joined(Question("Q" + std::to_string(question)));
        }
        return rest;
      }());
  auto read = LintSource(folder.PathOf("BASEBALL.TXT").c_str());
  ASSERT_TRUE(read);
  const SourceLint& lint = *read;
  EXPECT_EQ(lint.verdict, LintVerdict::Refused);
  // Checked before the finding is read, since the lines below index the list.
  ASSERT_EQ(lint.findings.size(), 1u);
  EXPECT_EQ(lint.findings[0].line, 32767 * 7 + 1);
  EXPECT_NE(lint.findings[0].text.find("\"Bad record number\""), std::string::npos);
}

// A failing reader reports nothing itself: the lint's finding tells of it,
// and nothing shows on standard output.
TEST(LintSource, KeepsTheReadersReportOutOfStandardOutput) {
  // 40000 bytes with no line end are one line past the limit of 32766 bytes, so the reader fails
  // at the very first line.
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", std::string(40000, 'a'));
  // Has to begin before the lint runs, or output from the reader would go by unseen.
  testing::internal::CaptureStdout();
  auto lint = LintSource(folder.PathOf("BASEBALL.TXT").c_str());
  // Taking the text also ends the capture. This comes before the assertion, which could leave the
  // test with standard output still captured.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_TRUE(lint);
  EXPECT_EQ(lint->verdict, LintVerdict::Refused);
}

// Made by hand, with no source behind it, so that the form of the report is tested apart from the
// lint.
TEST(LintSource, FormatsFindingsAsFileLineText) {
  SourceLint lint;
  lint.findings = {{0, 0, "about it all"}, {9, 9, "at a line"}, {12, 14, "past an LF"}};
  lint.summary = "the end";
  // The findings keep the order they were given in, and the summary comes last, after the file's
  // name and with no line number.
  EXPECT_EQ(FormatLint("S.TXT", lint),
            "S.TXT: about it all\nS.TXT:9: at a line\n"
            "S.TXT:14: past an LF (the compiler's line 12)\nS.TXT: the end\n");
}

}  // namespace
