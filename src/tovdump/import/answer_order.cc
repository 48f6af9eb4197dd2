// SPDX-License-Identifier: MIT
#include "tovdump/import/answer_order.h"

#include "tovdump/import/answer_balance.h"

std::optional<std::uint64_t> ShuffleSeedFor(AnswerOrder order, const AnswerOrderRequest& request) {
  // A seed of the operator's own comes first, so it shuffles even an author's order and even
  // beside keepAnswerOrder.
  if (request.shuffleSeed) return request.shuffleSeed;
  if (order == AnswerOrder::RightFirst && !request.keepAnswerOrder) return DefaultShuffleSeed;
  return std::nullopt;
}

std::string SpreadNote(AnswerOrder order, const AnswerOrderRequest& request) {
  // The conditions mirror ShuffleSeedFor: the note appears exactly when the default seed is the
  // one chosen, so the two must change together.
  if (order != AnswerOrder::RightFirst || request.shuffleSeed || request.keepAnswerOrder) {
    return {};
  }
  return "the input gives each right answer first, in no order of its author's: the answers "
         "are spread over 1 to 4 as --shuffle-answers does (--keep-answer-order keeps the "
         "right answer at 1)";
}

std::string CrowdedPlaceNote(AnswerOrder order, bool shuffled,
                             const std::array<std::size_t, 4>& correct) {
  if (order != AnswerOrder::Authors || shuffled) return {};
  std::size_t all = 0;
  std::size_t most = 0;
  for (std::size_t place = 0; place < correct.size(); ++place) {
    all += correct[place];
    // On a tie the lower place stays, as only a greater count replaces it.
    if (correct[place] > correct[most]) most = place;
  }
  // Exactly half is not enough: 2 of 4 gives 4 <= 4 and no note, 3 of 4 gives 6 > 4 and a note.
  if (all < FewestQuestionsJudged || correct[most] * 2 <= all) return {};
  return "the correct answer is answer " + std::to_string(most + 1) + " in " +
         std::to_string(correct[most]) + " of " + std::to_string(all) +
         " questions, and a player soon learns it; --shuffle-answers spreads them evenly "
         "over 1 to 4";
}
