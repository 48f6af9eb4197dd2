// SPDX-License-Identifier: MIT
// The readers of the platforms' banks on the cases their samples do not
// show: what each makes of a question, the shapes it names, and what keeps a
// file from being read, each with its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tovdump/banks/aiken_reader.h"
#include "tovdump/banks/gift_reader.h"
#include "tovdump/banks/moodle_reader.h"
#include "tovdump/banks/opentdb_reader.h"

namespace {

// The bank in one line: each question as [text|answers...|correct], then
// each unfit question and each error.
std::string Summary(const Bank& bank) {
  std::string out;
  for (const BankQuestion& q : bank.questions) {
    out += "[" + q.place + ": " + q.text;
    for (const std::string& answer : q.answers) out += "|" + answer;
    out += "|" + std::to_string(q.correct) + "]";
  }
  for (const UnfitQuestion& unfit : bank.unfit)
    out += " unfit(" + unfit.place + ": " + unfit.shape + ")";
  for (const std::string& error : bank.errors) out += " error(" + error + ")";
  return out;
}

struct ReaderCase {
  const char* why;
  void (*read)(std::string_view text, Bank& bank);
  const char* input;
  const char* summary;
};

const ReaderCase kCases[] = {
    // Aiken.
    {"Aiken: a question over two lines, its break kept", ReadAikenBank,
     "Who hit\n755?\nA. a\nB. b\nC. c\nD. d\nANSWER: D",
     "[question 1, line 1: Who hit\n755?|a|b|c|d|4]"},
    {"Aiken: an option out of order", ReadAikenBank, "Q\nA. a\nC. c\nANSWER: A\n",
     " error(question 1, line 1: option C at line 3, where B comes next)"},
    {"Aiken: an option before any question", ReadAikenBank, "A. a\n",
     " error(question 1, line 1: an option line at line 1 before the question's text)"},
    {"Aiken: a blank line before ANSWER:, then a sound question", ReadAikenBank,
     "Q\nA. a\n\nR\nA. a\nB. b\nC. c\nD. d\nANSWER: a\n",
     "[question 2, line 4: R|a|b|c|d|1] error(question 1, line 1: a blank line at line 3 before "
     "its ANSWER: line)"},
    {"Aiken: an ANSWER: that names no option", ReadAikenBank, "Q\nA. a\nB. b\nANSWER: C\n",
     " error(question 1, line 1: ANSWER: C at line 4 names no option)"},
    {"Aiken: the file ends inside a question", ReadAikenBank, "Q\nA. a\n",
     " error(question 1, line 1: the file ends before its ANSWER: line)"},
    {"Aiken: five options", ReadAikenBank, "Q\nA. a\nB. b\nC. c\nD. d\nE. e\nANSWER: E\n",
     " unfit(question 1, line 1: has five answers)"},

    // GIFT.
    {"GIFT: a missing-word question, its blank in the text", ReadGiftBank,
     "Ruth hit {=714 ~755 ~762 ~660} home runs.",
     "[question 1, line 1: Ruth hit _____ home runs.|714|755|762|660|1]"},
    {"GIFT: a weight of 100 counts as right, 0 and less as wrong", ReadGiftBank,
     "Q {~%100%a ~%0%b ~%-50%c ~d}", "[question 1, line 1: Q|a|b|c|d|1]"},
    {"GIFT: a [html] question, its entities decoded", ReadGiftBank,
     "[html]<p>Montr&eacute;al?</p>{=a ~b ~c ~d}", "[question 1, line 1: Montréal?|a|b|c|d|1]"},
    {"GIFT: answers over lines, feedback dropped, blanks within kept", ReadGiftBank,
     "::T::Q  two {\n=a  b#good\n~c\n~d\n~e#no\n}", "[question 1, line 1: Q  two|a  b|c|d|e|1]"},
    {"GIFT: numerical and short-answer questions", ReadGiftBank,
     "N {#755}\n\nS {=Aaron =Hank Aaron}",
     " unfit(question 1, line 1: is a numerical question) unfit(question 2, line 3: is a "
     "short-answer question)"},
    {"GIFT: a description, with no answers", ReadGiftBank, "::D::Just text",
     " unfit(question 1, line 1: is a description, with no answers)"},
    {"GIFT: an answer set with no end", ReadGiftBank, "Q {=a ~b",
     " error(question 1, line 1: its answers' { has no closing })"},
    {"GIFT: text before the first answer", ReadGiftBank, "Q {a =b ~c ~d ~e}",
     " error(question 1, line 1: text before the first answer of its set (each starts with = or "
     "~))"},

    // Moodle XML.
    {"Moodle: categories are not counted, unknown types named", ReadMoodleBank,
     R"(<quiz><question type="category"/><question type="multianswer"/>)"
     R"(<question type="ordering"/></quiz>)",
     " unfit(question 1, line 1: is an embedded-answers (cloze) question) unfit(question 2, "
     "line 1: is a question of type \"ordering\")"},
    {"Moodle: no right answer", ReadMoodleBank,
     R"(<quiz><question type="multichoice"><answer fraction="0"><text>a</text></answer>)"
     R"(</question></quiz>)",
     " unfit(question 1, line 1: has no right answer)"},
    {"Moodle: XML that is not well-formed", ReadMoodleBank, "<quiz>\n<question>\n</quiz>",
     " error(line 3, column 3: not well-formed XML: mismatched tag)"},

    // Open Trivia DB.
    {"Open Trivia DB: an object with no results", ReadOpenTdbBank, R"({"response_code": 1})",
     " error(no \"results\" list: Open Trivia DB gives its questions in one)"},
    {"Open Trivia DB: a question with no correct answer", ReadOpenTdbBank,
     R"([{"question": "Q", "incorrect_answers": ["a", "b", "c"]}])",
     " error(question 1: has no \"correct_answer\")"},
    {"Open Trivia DB: not JSON", ReadOpenTdbBank, "[\n{\"question\": }",
     " error(line 2, column 14: not JSON: syntax error while parsing value - unexpected '}'; "
     "expected '[', '{', or a literal)"},
    {"Open Trivia DB: a number past a double's range, the file's own error", ReadOpenTdbBank,
     "[\n{\"question\": 1e400}]",
     " error(line 2, column 14: the number 1e400 is too large to be read)"},
    {"Open Trivia DB: a long token, cut in the message", ReadOpenTdbBank,
     "[-1111111111111111111111111111111111111111111111111x]",
     " error(line 1, column 52: not JSON: syntax error while parsing array - invalid literal; "
     "last read: -11111111111111111111111... (27 more bytes))"},
    {"Open Trivia DB: nested past the bound, refused where it passes it", ReadOpenTdbBank,
     "{\"results\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
     " error(line 1, column 44: nested deeper than 32 lists and objects, far more than a bank "
     "has)"},
    {"Open Trivia DB: the other members of the object left alone", ReadOpenTdbBank,
     R"({"response_code": [[1]], "results": [{"question": "Q", "correct_answer": "a", )"
     R"("incorrect_answers": ["b", "c", "d"]}], "more": {"x": 1}})",
     "[question 1: Q|a|b|c|d|1]"},
};

TEST(BankReaders, ReadQuestionsNameShapesAndErrors) {
  for (const ReaderCase& c : kCases) {
    Bank bank;
    c.read(c.input, bank);
    EXPECT_EQ(Summary(bank), c.summary) << c.why;
  }
}

// `text` `times` times over.
std::string Times(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t at = 0; at < times; ++at) out += text;
  return out;
}

// Each reader stops at the question past the most a database holds, or at as
// many questions it cannot give, so no bank is held past them; and a value
// echoed in a message is cut.
TEST(BankReaders, StopWhereADatabaseWouldBeFull) {
  struct BoundCase {
    const char* why;
    void (*read)(std::string_view text, Bank& bank);
    std::string input;
    std::size_t questions;
    const char* lastError;  // empty: none
  };
  const std::string fullError =
      "more than 32767 questions of other shapes or with errors; the rest of the file is not read";
  const BoundCase cases[] = {
      {"Aiken: one question more", ReadAikenBank,
       Times("Q\nA. a\nB. b\nC. c\nD. d\nANSWER: A\n\n", 40000), 32768, ""},
      {"Aiken: questions of two answers", ReadAikenBank,
       Times("Q\nA. a\nB. b\nANSWER: A\n\n", 40000), 0, fullError.c_str()},
      {"GIFT: one question more", ReadGiftBank, Times("Q {=a ~b ~c ~d}\n\n", 40000), 32768, ""},
      {"GIFT: questions with errors", ReadGiftBank, Times("Q {=a ~b\n\n", 40000), 0,
       fullError.c_str()},
      {"Moodle: one question more", ReadMoodleBank,
       "<quiz>" +
           Times("<question type=\"multichoice\"><answer fraction=\"100\"/><answer/><answer/>"
                 "<answer/></question>",
                 40000) +
           "</quiz>",
       32768, ""},
      {"Moodle: nested without end", ReadMoodleBank, Times("<a>", 100000), 0,
       "line 1, column 193: elements nested deeper than 64, far more than a bank has"},
      {"Open Trivia DB: one question more", ReadOpenTdbBank,
       "[" +
           Times(
               R"({"question": "Q", "correct_answer": "a", "incorrect_answers": ["b", "c", "d"]},)",
               40000) +
           "1]",
       32768, ""},
      {"Aiken: a long ANSWER:, cut", ReadAikenBank, "Q\nA. a\nANSWER: " + std::string(100000, 'x'),
       0,
       "question 1, line 1: ANSWER: at line 3 is \"xxxxxxxxxxxxxxxxxxxxxxxx... (99976 more "
       "bytes)\", not one option's letter"},
  };
  // A text past the bound, refused before it is decoded or copied.
  const std::string tooLong = TooLongBankText();
  const std::string longText(MostBankTextBytes + 1, 'q');
  const std::string longErrors[] = {
      "question 1, line 1: " + tooLong,
      "question 1, line 1: " + tooLong + ", by line 1",
      "question 1, line 1: option A at line 2 " + tooLong,
      "question 1: " + tooLong,
  };
  const BoundCase longTexts[] = {
      {"GIFT: a question of megabytes", ReadGiftBank, longText + " {=a ~b ~c ~d}", 0,
       longErrors[0].c_str()},
      {"Aiken: a question of megabytes", ReadAikenBank, longText + "\nA. a\nANSWER: A\n", 0,
       longErrors[1].c_str()},
      {"Aiken: an option of megabytes", ReadAikenBank, "Q\nA. " + longText + "\nANSWER: A\n", 0,
       longErrors[2].c_str()},
      {"Moodle: a text of megabytes", ReadMoodleBank,
       "<quiz><question type=\"multichoice\"><questiontext><text>" + longText +
           "</text></questiontext></question></quiz>",
       0, longErrors[0].c_str()},
      {"Open Trivia DB: a text of megabytes", ReadOpenTdbBank,
       "[{\"question\": \"" + longText + "\"}]", 0, longErrors[3].c_str()},
  };
  std::vector<const BoundCase*> all;
  for (const BoundCase& c : cases) all.push_back(&c);
  for (const BoundCase& c : longTexts) all.push_back(&c);
  for (const BoundCase* each : all) {
    const BoundCase& c = *each;
    SCOPED_TRACE(c.why);
    Bank bank;
    c.read(c.input, bank);
    EXPECT_EQ(bank.questions.size(), c.questions);
    if (*c.lastError == '\0') {
      EXPECT_TRUE(bank.errors.empty()) << bank.errors.front();
    } else {
      ASSERT_FALSE(bank.errors.empty());
      EXPECT_EQ(bank.errors.back(), c.lastError);
    }
  }
}

// Only an Aiken bank's markers, or a GIFT answer set, make a .txt a bank.
TEST(BankReaders, TellBanksFromTheSevenLineFormat) {
  EXPECT_TRUE(LooksLikeAiken("Q\nA. Expos\nB. b\nANSWER: A\n"));
  EXPECT_TRUE(LooksLikeAiken("Q\r\nA) Expos\r\nanswer: a\r\n"));
  EXPECT_FALSE(LooksLikeAiken("Q\nA. Expos\nB. b\nC\nD\n1\n"));    // no ANSWER: line
  EXPECT_FALSE(LooksLikeAiken("Q\n\nANSWER: yes\nb\nc\nd\n1\n"));  // no option line
  EXPECT_TRUE(LooksLikeGift("Q {=a ~b}"));
  EXPECT_TRUE(LooksLikeGift("Q {\n  ~a =b }"));
  EXPECT_FALSE(LooksLikeGift("Set {1, 2}\n\na\nb\nc\nd\n1\n"));
  EXPECT_FALSE(LooksLikeGift("Q \\{=a}"));  // escaped
}

}  // namespace
