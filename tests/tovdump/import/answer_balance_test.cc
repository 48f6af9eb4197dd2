// SPDX-License-Identifier: MIT
#include "tovdump/import/answer_balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

QuestionGroup Question(const std::string& text, std::array<std::string, 4> answers, char correct) {
  return {text, "", answers[0], answers[1], answers[2], answers[3], std::string(1, correct)};
}

// A bank of every kind: five questions with answer 1 correct, one with answer
// 2, and three left alone (their answers point at others; a blank answer).
ImportedQuestions HandBank() {
  return {
      Question("Q1", {"Ruth", "Aaron", "Mays", "Bonds"}, '1'),
      Question("Q2", {"Boston", "New York", "Chicago", "Detroit"}, '1'),
      Question("Q3", {"1927", "1936", "1941", "1961"}, '1'),
      Question("Q4", {"Cy Young", "Walter Johnson", "Nolan Ryan", "Greg Maddux"}, '1'),
      Question("Q5", {"Fenway", "Wrigley", "Tiger", "Shea"}, '1'),
      Question("Q6", {"Four balls", "A walk", "A base on balls", "All of the above"}, '4'),
      Question("Q7", {"Shortstop", "Catcher", "Both A and B", "Pitcher"}, '3'),
      Question("Q8", {"True", "False", "", ""}, '1'),
      Question("Q9", {"Three", "Four", "Five", "Six"}, '2'),
  };
}

// The bank with the seed 20, worked out by hand from the generator's numbers:
// the correct answers go to 4, 3, 4, 2, 2 and 1 (with Q6 at 4 and Q7 at 3,
// left alone, and Q8 at 1: two at each place but 4), each one's text with it.
TEST(BalanceAnswers, MovesTheAnswersAsTheSeedSays) {
  ImportedQuestions bank = HandBank();
  AnswerBalance balance = BalanceAnswers(bank, 20);
  ImportedQuestions expected = {
      Question("Q1", {"Bonds", "Mays", "Aaron", "Ruth"}, '4'),
      Question("Q2", {"Detroit", "Chicago", "Boston", "New York"}, '3'),
      Question("Q3", {"1936", "1941", "1961", "1927"}, '4'),
      Question("Q4", {"Greg Maddux", "Cy Young", "Nolan Ryan", "Walter Johnson"}, '2'),
      Question("Q5", {"Wrigley", "Fenway", "Tiger", "Shea"}, '2'),
      Question("Q6", {"Four balls", "A walk", "A base on balls", "All of the above"}, '4'),
      Question("Q7", {"Shortstop", "Catcher", "Both A and B", "Pitcher"}, '3'),
      Question("Q8", {"True", "False", "", ""}, '1'),
      Question("Q9", {"Four", "Five", "Three", "Six"}, '1'),
  };
  EXPECT_EQ(bank, expected);
  EXPECT_EQ(balance.seed, 20u);
  EXPECT_EQ(balance.questions, 9u);
  EXPECT_EQ(balance.moved, 6u);
  EXPECT_EQ(balance.referring, 2u);
  EXPECT_EQ(balance.blank, 1u);
  EXPECT_EQ(balance.unplaced, 0u);
  EXPECT_EQ(balance.before, (std::array<std::size_t, 4>{6, 1, 1, 1}));
  EXPECT_EQ(balance.after, (std::array<std::size_t, 4>{2, 2, 2, 3}));
}

TEST(BalanceAnswers, TheSameSeedGivesTheSameBankAndAnotherSeedAnother) {
  ImportedQuestions first = HandBank(), again = HandBank(), other = HandBank();
  AnswerBalance once = BalanceAnswers(first, 20);
  AnswerBalance twice = BalanceAnswers(again, 20);
  EXPECT_EQ(first, again);
  EXPECT_EQ(once.after, twice.after);
  // With 21, Q5 happens to come out as it was, answer 1 correct and the rest in order.
  AnswerBalance otherwise = BalanceAnswers(other, 21);
  EXPECT_NE(other, first);
  EXPECT_EQ(other.Group(4), HandBank().Group(4));
  EXPECT_EQ(otherwise.moved, 5u);
  EXPECT_EQ(otherwise.after, (std::array<std::size_t, 4>{3, 2, 2, 2}));
}

// A bank of `moving` questions whose answers may move, correct at the places
// of `movingAt` in turn, then one left alone (its fourth answer "None of the
// above") for each place in `alone`.
struct BankShape {
  const char* why;
  std::size_t moving;
  std::string movingAt;  // the correct places of the moving questions, in turn
  std::string alone;     // the correct places of those left alone; '5': none
};

const BankShape Shapes[] = {
    {"no question", 0, "1", ""},
    {"one question", 1, "1", ""},
    {"all at 1, as most banks are written", 7, "1", ""},
    {"a multiple of four", 8, "1", ""},
    {"already even stays even", 12, "1234", ""},
    {"a few left alone, under their share", 10, "12", "44"},
    {"more left alone at 1 than its share", 3, "1", "111111"},
    {"left alone at every place", 9, "3", "1234"},
    {"all left alone", 0, "1", "4321"},
    {"correct answers that name no place", 6, "2", "55"},
};

ImportedQuestions BankOf(const BankShape& shape) {
  ImportedQuestions bank;
  for (std::size_t at = 0; at < shape.moving; ++at) {
    std::string n = std::to_string(at);
    bank.push_back(Question("M" + n, {"a" + n, "b" + n, "c" + n, "d" + n},
                            shape.movingAt[at % shape.movingAt.size()]));
  }
  for (std::size_t at = 0; at < shape.alone.size(); ++at) {
    std::string n = std::to_string(at);
    bank.push_back(
        Question("L" + n, {"a" + n, "b" + n, "c" + n, "None of the above"}, shape.alone[at]));
  }
  return bank;
}

// The text of a question's correct answer, empty when it names no place.
std::string CorrectText(const QuestionGroup& group) {
  char correct = group[6][0];
  return correct >= '1' && correct <= '4' ? group[static_cast<std::size_t>(2 + correct - '1')] : "";
}

// A moved question holds the same answers as before, its correct one named.
void ExpectSameAnswers(const QuestionGroup& moved, const QuestionGroup& written) {
  EXPECT_EQ(CorrectText(moved), CorrectText(written)) << written[0];
  std::vector<std::string> answers(moved.begin() + 2, moved.begin() + 6);
  std::vector<std::string> before(written.begin() + 2, written.begin() + 6);
  std::sort(answers.begin(), answers.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(answers, before) << written[0];
}

// The places come out even: a place given any moving question ends no more
// than one over the place with the fewest; and when no place holds more than
// floor(N/4) of the questions left alone, every place ends with floor(N/4) or
// ceil(N/4) of the N questions that have a place.
void ExpectEven(const std::array<std::size_t, 4>& totals,
                const std::array<std::size_t, 4>& fromMoving) {
  std::size_t placed = totals[0] + totals[1] + totals[2] + totals[3];
  std::size_t fewest = *std::min_element(totals.begin(), totals.end());
  bool aloneWithinShare = true;
  for (std::size_t place = 0; place < 4; ++place) {
    if (fromMoving[place] != 0) {
      EXPECT_LE(totals[place], fewest + 1) << "place " << place + 1;
    }
    if (totals[place] - fromMoving[place] > placed / 4) aloneWithinShare = false;
  }
  if (!aloneWithinShare) return;
  for (std::size_t place = 0; place < 4; ++place) {
    EXPECT_GE(totals[place], placed / 4) << "place " << place + 1;
    EXPECT_LE(totals[place], (placed + 3) / 4) << "place " << place + 1;
  }
}

// Whatever the bank and the seed: those left alone are as they were, the
// others hold their answers, and the places come out even.
TEST(BalanceAnswers, EvensThePlacesAndLeavesAloneWhatItMustWhateverTheSeed) {
  const std::uint64_t seeds[] = {0, 1, 20, 1234567, UINT64_MAX};
  for (const BankShape& shape : Shapes) {
    for (std::uint64_t seed : seeds) {
      SCOPED_TRACE(std::string(shape.why) + ", seed " + std::to_string(seed));
      const ImportedQuestions written = BankOf(shape);
      ImportedQuestions bank = written;
      AnswerBalance balance = BalanceAnswers(bank, seed);
      ASSERT_EQ(bank.size(), written.size());
      std::array<std::size_t, 4> totals{}, fromMoving{};
      for (std::size_t at = 0; at < bank.size(); ++at) {
        char correct = bank.Group(at)[6][0];
        if (correct >= '1' && correct <= '4') ++totals[static_cast<std::size_t>(correct - '1')];
        if (at >= shape.moving) {
          EXPECT_EQ(bank.Group(at), written.Group(at)) << "left alone: " << written.Group(at)[0];
        } else {
          ++fromMoving[static_cast<std::size_t>(correct - '1')];
          ExpectSameAnswers(bank.Group(at), written.Group(at));
        }
      }
      EXPECT_EQ(balance.after, totals);
      ExpectEven(totals, fromMoving);
      auto unplaced =
          static_cast<std::size_t>(std::count(shape.alone.begin(), shape.alone.end(), '5'));
      EXPECT_EQ(balance.unplaced, unplaced);
      EXPECT_EQ(balance.referring, shape.alone.size() - unplaced);
    }
  }
}

struct ReportCase {
  const char* why;
  AnswerBalance balance;
  const char* moved;
  const char* counts;
};

const ReportCase Reports[] = {
    {"the seven questions of a bank written with answer 1 correct",
     {1, 7, 6, 0, 0, 0, {5, 1, 1, 0}, {2, 2, 2, 1}},
     "answers shuffled with seed 1: 6 of 7 questions moved",
     "correct answers before: 1: 5, 2: 1, 3: 1, 4: 0; after: 1: 2, 2: 2, 3: 2, 4: 1"},
    {"one of each kind left alone, one question",
     {42, 4, 1, 1, 1, 1, {4, 0, 0, 0}, {3, 1, 0, 0}},
     "answers shuffled with seed 42: 1 of 4 questions moved; left alone: 1 whose answers refer to "
     "each other or to their places, 1 with a blank answer, 1 whose correct answer is not 1 to 4",
     "correct answers before: 1: 4, 2: 0, 3: 0, 4: 0; after: 1: 3, 2: 1, 3: 0, 4: 0"},
    {"more of a kind",
     {7, 5, 0, 2, 3, 0, {5, 0, 0, 0}, {5, 0, 0, 0}},
     "answers shuffled with seed 7: 0 of 5 questions moved; left alone: 2 whose answers refer to "
     "each other or to their places, 3 with blank answers",
     "correct answers before: 1: 5, 2: 0, 3: 0, 4: 0; after: 1: 5, 2: 0, 3: 0, 4: 0"},
    {"a bank of one question",
     {1, 1, 1, 0, 0, 0, {1, 0, 0, 0}, {0, 0, 1, 0}},
     "answers shuffled with seed 1: 1 of 1 question moved",
     "correct answers before: 1: 1, 2: 0, 3: 0, 4: 0; after: 1: 0, 2: 0, 3: 1, 4: 0"},
};

TEST(AnswerBalanceReport, SaysWhatMovedAndThePlacesBeforeAndAfter) {
  for (const ReportCase& c : Reports) {
    SCOPED_TRACE(c.why);
    std::array<std::string, 2> report = AnswerBalanceReport(c.balance);
    EXPECT_EQ(report[0], c.moved);
    EXPECT_EQ(report[1], c.counts);
  }
}

}  // namespace
