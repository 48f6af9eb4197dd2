// SPDX-License-Identifier: MIT
// The operator's shape of a table export: one question column only where the
// lines wrap back the same, and the correct answer as the form the import
// reads as that answer alone.
#include "tovdump/formats/table_shape.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dump_test_support.h"

namespace {

// Builds single records with MakeRecord and checks two choices made from them: whether two
// question lines may go out as one column, and what stands in the cell for the correct answer. The
// first is allowed when joining the lines with a blank and wrapping at 72 bytes gives the same two
// lines back. The second takes a number or a letter, whichever is not the text of another answer.
TEST(TableShape, OneQuestionColumnWhereTheLinesWrapBackTheSame) {
  // With " word" this makes 65 bytes; a blank and "endsat72" would bring it to 74, over 72, so the
  // wrap breaks after "word" too.
  const std::string l60 = std::string(60, 'x');
  struct {
    const char* why;
    std::string first, second;
    bool rewraps;
  } cases[] = {
      {"one line", "Who hit 755?", "", true},
      {"two lines broken at the last blank that fits", l60 + " word", "endsat72", true},
      {"a second line the wrap would not make", "Short", "second", false},
      {"an empty first line", "", "second", false},
      {"a second line that starts with a blank", l60 + " word", " x", false},
      {"a first line of 72 bytes and more", std::string(72, 'q'), "rest", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::string record = MakeRecord(1, {c.first, c.second, "a", "b", "c", "d", "1"});
    EXPECT_EQ(QuestionRewraps(record), c.rewraps);
  }
  EXPECT_EQ(JoinedQuestion(MakeRecord(1, {"One", "two", "a", "b", "c", "d", "1"})), "One two");
}

TEST(TableShape, TheCorrectAnswerInTheFormThatReadsOneWay) {
  struct {
    const char* why;
    std::vector<std::string> answers;
    const char* correct;
    bool letters;
    const char* cell;
    // clang-format off
  } cases[] = {
      {"a number", {"a", "b", "c", "d"}, "2", false, "2"},
      {"a letter", {"a", "b", "c", "d"}, "2", true, "B"},
      {"a letter that is another answer's text stays a number", {"x", "y", "B", "z"}, "2", true,
       "2"},
      {"a letter that is its own answer's text", {"x", "B", "y", "z"}, "2", true, "B"},
      {"a number that is another answer's text becomes a letter", {"4", "y", "z", "w"}, "4", false,
       "D"},
      {"a correct answer outside 1 to 4 as it stands", {"a", "b", "c", "d"}, "7", true, "7"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The answers are fields 3 to 6. With "B" as the text of answer 3, the letter for correct
    // answer 2 would read as 3, so "2" stays.
    std::string record =
        MakeRecord(1, {"Q", "", c.answers[0], c.answers[1], c.answers[2], c.answers[3], c.correct});
    EXPECT_EQ(CorrectCell(record, c.letters), c.cell);
  }
}

}  // namespace
