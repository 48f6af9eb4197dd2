// SPDX-License-Identifier: MIT
// Whose order an input's answers stand in, and what the import does about
// it: a bank whose author chose no order (the right answer kept apart from
// the wrong ones, so written first) has its answers spread over 1 to 4 by
// the shuffle of --shuffle-answers, unless --keep-answer-order or a seed of
// the operator's own is given.
#pragma once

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
