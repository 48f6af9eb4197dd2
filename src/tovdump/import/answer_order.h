// SPDX-License-Identifier: MIT
// Whose order an input's answers stand in, and what the import does about
// it: a bank whose author chose no order (the right answer kept apart from
// the wrong ones, so written first) has its answers spread over 1 to 4 by
// the shuffle of --shuffle-answers, unless --keep-answer-order or a seed of
// the operator's own is given; one whose author chose the order keeps it,
// with a note when most correct answers stand in one place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

enum class AnswerOrder {
  Authors,     // each answer stands where its author put it
  RightFirst,  // the author chose no order: the right answer stands first
};

// What the operator asked of the answers' places.
struct AnswerOrderRequest {
  std::optional<std::uint64_t> shuffleSeed;  // --shuffle-answers[=SEED]
  bool keepAnswerOrder = false;              // --keep-answer-order
};

// The seed the answers are shuffled with, or none when they stay as read:
// the operator's own, else, for answers without an order, the default one.
std::optional<std::uint64_t> ShuffleSeedFor(AnswerOrder order, const AnswerOrderRequest& request);

// The note that says the answers were spread without being asked, or an
// empty text when they were not.
std::string SpreadNote(AnswerOrder order, const AnswerOrderRequest& request);

// The fewest questions whose correct places the import judges: with fewer,
// no place can stand for the others.
inline constexpr std::size_t FewestQuestionsJudged = 4;

// The note that more than half of the correct answers stand at one place,
// where the author's order is kept (`correct`: how many stand at 1 to 4,
// `shuffled`: whether the answers were shuffled), or an empty text.
std::string CrowdedPlaceNote(AnswerOrder order, bool shuffled,
                             const std::array<std::size_t, 4>& correct);
