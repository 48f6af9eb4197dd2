// SPDX-License-Identifier: MIT
// The shuffle draws from one SplitMix64 sequence of the seed, always in the
// same order, which is what makes a seed's source the same on every import:
// first the order in which the places take turns when they are level, then
// the order in which the moving questions take their places, then, question
// by question, the order of the three other answers.
#include "tovdump/import/answer_balance.h"

#include <utility>
#include <vector>

#include "tovdump/import/answer_references.h"
#include "tovdump/import/split_mix64.h"

namespace {

constexpr std::size_t Places = 4;
constexpr std::size_t FirstAnswerLine = 2;  // a group's answers are its lines 3 to 6
constexpr std::size_t CorrectLine = 6;

// The place (0 to 3) that the correct answer's line names, or Places when it
// names none: the seven-line import takes any one byte there.
std::size_t CorrectPlace(std::string_view line) {
  if (line.size() != 1 || line[0] < '1' || line[0] > '4') return Places;
  return static_cast<std::size_t>(line[0] - '1');
}

// Why a question keeps its answers where they are.
enum class Keeping {
  Moves,
  Unplaced,   // no correct place to follow
  Referring,  // an answer refers to the others or to places
  Blank,      // a blank answer moved up would show as a gap in the list
};

Keeping KeepingOf(const ImportedQuestions& questions, std::size_t question) {
  if (CorrectPlace(questions.Line(question, CorrectLine)) == Places) return Keeping::Unplaced;
  for (std::size_t place = 0; place < Places; ++place) {
    if (RefersToOtherAnswers(questions.Line(question, FirstAnswerLine + place))) {
      return Keeping::Referring;
    }
  }
  for (std::size_t place = 0; place < Places; ++place) {
    if (questions.Line(question, FirstAnswerLine + place).find_first_not_of(' ') ==
        std::string_view::npos) {
      return Keeping::Blank;
    }
  }
  return Keeping::Moves;
}

// Fisher and Yates: every order of `items` as likely as the others.
template <typename Items>
void Shuffle(Items& items, SplitMix64& random) {
  for (std::size_t at = items.size(); at > 1; --at) {
    std::swap(items[at - 1], items[random.Below(at)]);
  }
}

// The places of `moving` questions, added one at a time to the place with the
// fewest correct answers so far (`totals`, those left alone to begin with),
// level places taking turns in `turns`; then put in a shuffled order.
std::vector<std::size_t> PlacesToTake(std::size_t moving, std::array<std::size_t, Places> totals,
                                      const std::array<std::size_t, Places>& turns,
                                      SplitMix64& random) {
  std::vector<std::size_t> places;
  places.reserve(moving);
  for (std::size_t taken = 0; taken < moving; ++taken) {
    std::size_t fewest = turns[0];
    for (std::size_t place : turns) {
      if (totals[place] < totals[fewest]) fewest = place;
    }
    ++totals[fewest];
    places.push_back(fewest);
  }
  Shuffle(places, random);
  return places;
}

// The correct answer of `group` to `place`, the other three around it in a
// shuffled order, the correct line following.
void MoveAnswers(QuestionGroup& group, std::size_t place, SplitMix64& random) {
  std::size_t correct = CorrectPlace(group[CorrectLine]);
  std::array<std::string, Places - 1> others;
  std::size_t next = 0;
  for (std::size_t at = 0; at < Places; ++at) {
    if (at != correct) others[next++] = std::move(group[FirstAnswerLine + at]);
  }
  std::string answer = std::move(group[FirstAnswerLine + correct]);
  Shuffle(others, random);
  next = 0;
  for (std::size_t at = 0; at < Places; ++at) {
    if (at != place) group[FirstAnswerLine + at] = std::move(others[next++]);
  }
  group[FirstAnswerLine + place] = std::move(answer);
  group[CorrectLine] = std::string(1, static_cast<char>('1' + place));
}

std::string Counts(const std::array<std::size_t, Places>& counts) {
  std::string text;
  for (std::size_t place = 0; place < Places; ++place) {
    text +=
        (place == 0 ? "" : ", ") + std::to_string(place + 1) + ": " + std::to_string(counts[place]);
  }
  return text;
}

}  // namespace

std::array<std::size_t, Places> CorrectPlaces(const ImportedQuestions& questions) {
  std::array<std::size_t, Places> counts{};
  for (std::size_t at = 0; at < questions.size(); ++at) {
    std::size_t place = CorrectPlace(questions.Line(at, CorrectLine));
    if (place != Places) ++counts[place];
  }
  return counts;
}

AnswerBalance BalanceAnswers(ImportedQuestions& questions, std::uint64_t seed) {
  AnswerBalance balance;
  balance.seed = seed;
  balance.questions = questions.size();
  balance.before = CorrectPlaces(questions);
  std::vector<std::size_t> moving;
  std::array<std::size_t, Places> leftAlone{};
  for (std::size_t at = 0; at < questions.size(); ++at) {
    switch (KeepingOf(questions, at)) {
      case Keeping::Moves:
        moving.push_back(at);
        continue;
      case Keeping::Unplaced:
        ++balance.unplaced;
        continue;
      case Keeping::Referring:
        ++balance.referring;
        break;
      case Keeping::Blank:
        ++balance.blank;
        break;
    }
    ++leftAlone[CorrectPlace(questions.Line(at, CorrectLine))];
  }
  SplitMix64 random(seed);
  std::array<std::size_t, Places> turns{0, 1, 2, 3};
  Shuffle(turns, random);
  std::vector<std::size_t> places = PlacesToTake(moving.size(), leftAlone, turns, random);
  for (std::size_t at = 0; at < moving.size(); ++at) {
    // The lines move as a copy and go back in place: the same lines, as many bytes.
    QuestionGroup group = questions.Group(moving[at]);
    QuestionGroup before = group;
    MoveAnswers(group, places[at], random);
    if (group == before) continue;
    questions.Replace(moving[at], group);
    ++balance.moved;
  }
  balance.after = CorrectPlaces(questions);
  return balance;
}

std::array<std::string, 2> AnswerBalanceReport(const AnswerBalance& balance) {
  std::string moved = "answers shuffled with seed " + std::to_string(balance.seed) + ": " +
                      std::to_string(balance.moved) + " of " + std::to_string(balance.questions) +
                      (balance.questions == 1 ? " question" : " questions") + " moved";
  std::vector<std::string> alone;
  if (balance.referring != 0) {
    alone.push_back(std::to_string(balance.referring) +
                    " whose answers refer to each other or to their places");
  }
  if (balance.blank != 0) {
    alone.push_back(std::to_string(balance.blank) +
                    (balance.blank == 1 ? " with a blank answer" : " with blank answers"));
  }
  if (balance.unplaced != 0) {
    alone.push_back(std::to_string(balance.unplaced) + " whose correct answer is not 1 to 4");
  }
  for (std::size_t at = 0; at < alone.size(); ++at) {
    moved += (at == 0 ? "; left alone: " : ", ") + alone[at];
  }
  return {moved, "correct answers before: " + Counts(balance.before) +
                     "; after: " + Counts(balance.after)};
}
