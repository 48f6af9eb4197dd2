// SPDX-License-Identifier: MIT
// --stats on a database and on a source: the counts, the scarce correct
// position, cuts and repeats, the longest fields, and the JSON form.
#include "tovdump/check/question_stats.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/dump_test_support.h"
#include "support/unfinished_mark_probe.h"

namespace {

// Eight questions, correct answers 1 1 1 2 2 3 3 2: answer 4 is never correct,
// question 8 repeats question 1.
std::vector<std::vector<std::string>> Bank() {
  std::vector<std::vector<std::string>> bank;
  // One digit for each question, taken by index: three 1s, three 2s and two 3s make the 3, 3, 2
  // and 0 that the reports below count, so a change here must be carried into both Expected and
  // the JSON text.
  const char correct[] = "11122332";
  for (int q = 0; q < 8; ++q) {
    // The last question takes the text of the first and the same answers, but its correct answer
    // is 2 where question 1 has 1; it still has to count as the one repeat.
    std::string text = q == 7 ? "Q1" : "Q" + std::to_string(q + 1);
    // Only question 3 fills its second question line, with 60 bytes, so the longest line is found
    // there and not in the first line. Every answer is one byte long, and the tie goes to the
    // earliest question, 1.
    bank.push_back(
        {text, q == 2 ? std::string(60, 'x') : "", "a", "b", "c", "d", std::string(1, correct[q])});
  }
  return bank;
}

// The report's three variable parts, in the order it shows them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::string Expected(const std::string& name, const std::string& kind, const std::string& cuts) {
  // The shares are of 8 questions and rounded one by one: 3 of 8 is 37.5%, shown as 38%, so the
  // four add up to 101%. The even share is 8 / 4 = 2. The cuts text is a whole line with its
  // newline, or empty for a database, whose report has no such line.
  return name + ": a " + kind +
         " of 8 questions\n"
         "correct answers: 1: 3 (38%) 2: 3 (38%) 3: 2 (25%) 4: 0 (0%)\n"
         "answer 4 is correct in 0 of 8 questions; an even share is 2\n" +
         cuts +
         "repeated questions: 1\n"
         "longest question line: 60 bytes (question 3); longest answer: 1 byte (question 1)\n";
}

TEST(Stats, OfADatabaseAndOfItsSource) {
  ScratchFolder folder;
  std::string database;
  std::string source;
  int number = 0;
  for (const std::vector<std::string>& question : Bank()) {
    // The number is raised before use, so records are numbered from 1, while the source gets the
    // same seven fields as seven lines ending in CR LF. Both files thus hold one bank and must
    // give the same counts.
    database += MakeRecord(++number, question);
    for (const std::string& line : question) source += line + "\r\n";
  }
  folder.Write("TOVRANE.DAT", database);
  folder.Write("BASEBALL.TXT", source);
  CommandResult ofDatabase = RunTovdump({"--stats", "TOVRANE.DAT"}, folder.Path());
  EXPECT_EQ(ofDatabase.status, 0) << ofDatabase.errors;
  EXPECT_EQ(ofDatabase.output, Expected("TOVRANE.DAT", "database", ""));
  CommandResult ofSource = RunTovdump({"--stats", "BASEBALL.TXT"}, folder.Path());
  EXPECT_EQ(ofSource.output, Expected("BASEBALL.TXT", "source", "cut fields: 0\n"));
  CommandResult piped = RunCommand({TOVDUMP_BINARY, "--stats", "-"}, folder.Path(), source);
  EXPECT_EQ(piped.output, Expected("standard input", "source", "cut fields: 0\n"))
      << "a pipe is looked at as a file is";
  CommandResult json = RunTovdump({"--stats", "--json", "TOVRANE.DAT"}, folder.Path());
  // A database has null for its cut fields, not 0, which keeps "not known" apart from the source's
  // "cut fields: 0". The scarce list holds answer numbers, not indices.
  EXPECT_EQ(json.output,
            "{\"file\": \"TOVRANE.DAT\", \"kind\": \"database\", \"questions\": 8,\n"
            " \"trouble\": null,\n"
            " \"correct\": {\"1\": 3, \"2\": 3, \"3\": 2, \"4\": 0, \"other\": 0},\n"
            " \"scarce\": [4],\n"
            " \"cut_fields\": null,\n"
            " \"repeated_questions\": 1,\n"
            " \"longest\": {\"question_line\": {\"bytes\": 60, \"question\": 3}, \"answer\": "
            "{\"bytes\": 1, \"question\": 1}}}\n");
}

// The positions too seldom correct, in counts a person can compare.
TEST(Stats, WordsTheBalanceAsCounts) {
  struct Case {
    std::array<std::uint64_t, 4> correct;  // answers 1 to 4
    const char* balance;                   // the report's lines about it
  };
  const Case cases[] = {
      // Seven questions: an even share is 1.75.
      {{3, 2, 2, 0}, "answer 4 is correct in 0 of 7 questions; an even share is about 2\n"},
      // Two positions short, each on its line.
      {{6, 5, 1, 0},
       "answer 3 is correct in 1 of 12 questions; an even share is 3\n"
       "answer 4 is correct in 0 of 12 questions; an even share is 3\n"},
      // One question: a quarter of it is no whole question.
      {{1, 0, 0, 0},
       "answer 2 is correct in 0 of 1 question; an even share is under 1\n"
       "answer 3 is correct in 0 of 1 question; an even share is under 1\n"
       "answer 4 is correct in 0 of 1 question; an even share is under 1\n"},
      // Even enough: nothing said.
      {{2, 2, 2, 1}, ""},
  };
  for (const Case& c : cases) {
    QuestionStats stats;
    for (std::size_t position = 0; position < 4; ++position) {
      // Index 0 stands for answer 1. The total is summed from the same counts, so the shares
      // always fit the number of questions.
      stats.correct[position] = c.correct[position];
      stats.questions += c.correct[position];
    }
    std::string report = FormatStats("B", stats);
    // Cuts out what stands between the end of the "correct answers:" line and "repeated
    // questions:". A source's report has its cut fields line in that stretch too, so these stats
    // are not marked as a source; an even balance then leaves an empty string.
    std::size_t start = report.find('\n', report.find("correct answers:")) + 1;
    EXPECT_EQ(report.substr(start, report.find("repeated questions:") - start), c.balance)
        << report;
  }
}

TEST(Stats, CountsCutsAndTellsOfTrouble) {
  QuestionStats stats;
  stats.source = true;
  std::string record = MakeRecord(1, {"Q", "", "a", "b", "c", "d", "1"});
  std::string longAnswer(50, 'a');
  std::string blanks = "1    ";
  // The lines are views into longAnswer and blanks, so both strings must outlive the call to Note.
  // Set against the record, the first answer has 50 bytes where the record was made from "a", and
  // the correct answer differs only by its four trailing blanks.
  std::array<std::string_view, 7> lines{"Q", "", longAnswer, "b", "c", "d", blanks};
  stats.Note(record, &lines);
  EXPECT_EQ(stats.cuts[1], 1u) << "the answer loses bytes";
  EXPECT_EQ(stats.cuts[2], 0u) << "a correct answer that loses only blanks is not cut";
  // The length is that of the source's line, 50 bytes, not of the shorter answer in the record.
  EXPECT_EQ(stats.answer.bytes, 50u);

  ScratchFolder folder;
  // One whole record and two stray bytes: the layout has a fault, yet --stats still exits with 0
  // and tells of it in its output.
  folder.Write("PART.DAT", MakeRecord(1, {"Q"}) + "xy");
  CommandResult run = RunTovdump({"--stats", "PART.DAT"}, folder.Path());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("PART.DAT: 1 fault in its layout (tovdump --check lists them)\n"),
            std::string::npos)
      << run.output;
  // The mark of a run that did not finish, with and without faults beside it.
  PlantEndedMark(folder.PathOf("PART.DAT"));
  run = RunTovdump({"--stats", "PART.DAT"}, folder.Path());
  // The mark and the fault share one line, joined by a semicolon, and the stray bytes are not
  // counted as a record.
  EXPECT_NE(run.output.find("PART.DAT: written by a run that did not finish: 1 record; 1 fault "
                            "in its layout (tovdump --check lists them)\n"),
            std::string::npos)
      << run.output;
  // Two whole records, so the line about the mark has no fault clause after its record count.
  folder.Write("WHOLE.DAT", MakeRecord(1, {"Q"}) + MakeRecord(2, {"R"}));
  PlantMarker(folder.PathOf("WHOLE.DAT"), true);
  run = RunTovdump({"--stats", "WHOLE.DAT"}, folder.Path());
  EXPECT_NE(run.output.find("WHOLE.DAT: a database of 2 questions\n"
                            "WHOLE.DAT: written by a run that did not finish: 2 records\n"),
            std::string::npos)
      << run.output;
  ::unlink(MarkerBeside(folder.PathOf("WHOLE.DAT")).c_str());
  // The earlier marker is removed first, so that the more careful wording, "unless copied over
  // since", comes from this mark alone.
  PlantUnfinishedMark(folder.PathOf("WHOLE.DAT"));
  run = RunTovdump({"--stats", "WHOLE.DAT"}, folder.Path());
  EXPECT_NE(run.output.find("WHOLE.DAT: written by a run that did not finish, unless copied over "
                            "since: 2 records\n"),
            std::string::npos)
      << run.output;
  // One line where a question takes seven, so the count is no multiple of 7; the singular "1 line"
  // is checked along with it.
  folder.Write("ODD.TXT", "Q\r\n");
  run = RunTovdump({"--stats", "ODD.TXT"}, folder.Path());
  EXPECT_NE(run.output.find("ODD.TXT: the source has 1 line, not a multiple of 7, so the compiler "
                            "refuses it"),
            std::string::npos)
      << run.output;
}

}  // namespace
