// SPDX-License-Identifier: MIT
#include "tovdump/formats/column_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Spelled {
  const char* header;
  std::optional<ImportColumn> column;  // none: a column the import leaves alone
};

// The headers people type, each row one way of writing a column.
// clang-format off
const Spelled Spellings[] = {
    {"question", QuestionColumn},          // the import's own name
    {"Question Text", QuestionColumn},     // words and capitals
    {"Q", QuestionColumn},                 // a short header
    {"question1", Question1Column},        // the two lines apart
    {"Question 2", Question2Column},       // with a blank
    {"answer_1", Answer1Column},           // with '_'
    {"ANSWER-4", Answer4Column},           // with '-'
    {"Answer A", Answer1Column},           // letters for the places
    {"answer d", Answer4Column},           //
    {"Option 1", Answer1Column},           // options
    {"option c", Answer3Column},           //
    {"Choice A", Answer1Column},           // choices
    {"choice 4", Answer4Column},           //
    {"Correct", CorrectColumn},            // the import's own name
    {"Correct Answer", CorrectColumn},     // words
    {"correct_answer", CorrectColumn},     //
    {"Key", CorrectColumn},                // an answer key
    {" answer 2 ", Answer2Column},         // blanks around it, as typed
    {"answer", CorrectColumn},             // "Answer" beside the choices: the right one
    {"Questions", QuestionColumn},         // a column of them
    {"A", Answer1Column},                  // the letters alone
    {"d", Answer4Column},                  //
    {"Right Answer", CorrectColumn},       // a right answer beside wrong ones
    {"Wrong 1", Wrong1Column},             //
    {"Incorrect Answer 3", Wrong3Column},  //
    {"distractor_2", Wrong2Column},        //
    // A quiz site's template: a hint after a dash or in brackets.
    {"Question - max 120 characters", QuestionColumn},
    {"Answer 1 - max 75 characters", Answer1Column},
    {"Correct answer(s) - choose at least one", CorrectColumn},
    {"Time limit (sec) - 5, 10, 20", std::nullopt},  // a column of its own, left alone
    {"Answer-1", Answer1Column},                      // a dash with no blank is no hint
    {"Answer E", std::nullopt},            // a fifth answer
    {"answer5", std::nullopt},             //
    {"Notes", std::nullopt},               // the operator's own column
    {"", std::nullopt},                    // an empty header cell
    {"qu estion", QuestionColumn},         // blanks anywhere are no part of the name
};
// clang-format on

TEST(ColumnNames, TakesTheSpellingsPeopleType) {
  for (const Spelled& c : Spellings) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(ColumnNamed(c.header, {}), c.column);
  }
}

// --columns names a header for a column; the spelling it replaces names no
// column then, so that a sheet's own "Key" column beside "Solution" is left alone.
TEST(ColumnNames, ColumnsChosenComeBeforeTheSpellings) {
  ColumnChoices choices;
  ASSERT_FALSE(ParseColumnChoices("correct=Solution,question=Prompt Text", choices));
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(ColumnNamed("solution", choices), CorrectColumn);
  EXPECT_EQ(ColumnNamed("prompt_text", choices), QuestionColumn);
  EXPECT_EQ(ColumnNamed("Key", choices), std::nullopt);
  EXPECT_EQ(ColumnNamed("Answer A", choices), Answer1Column);
}

// A value of the option is named by its first bytes and how many more, as a
// field's is: the command line may hold 128 KiB in one word.
TEST(ColumnNames, ARefusedChoiceIsNamedCut) {
  const std::string longText(100, 'h');
  const struct {
    std::string option;
    const char* names;
  } cases[] = {
      {longText, "not 'hhhhhhhhhhhhhhhhhhhhhhhh... (76 more bytes)'"},
      {longText + "=X", "not 'hhhhhhhhhhhhhhhhhhhhhhhh... (76 more bytes)'"},
      {"question=" + longText + ",answer1=" + longText,
       "the header 'hhhhhhhhhhhhhhhhhhhhhhhh... (76 more bytes)' for both"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option.substr(0, 12));
    ColumnChoices choices;
    Failure refused = ParseColumnChoices(c.option, choices);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused.Cause().find(c.names), std::string::npos) << refused.Cause();
  }
}

}  // namespace
