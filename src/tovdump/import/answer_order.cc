// SPDX-License-Identifier: MIT
#include "tovdump/import/answer_order.h"

#include "tovdump/import/answer_balance.h"

std::optional<std::uint64_t> ShuffleSeedFor(AnswerOrder order, const AnswerOrderRequest& request) {
  if (request.shuffleSeed) return request.shuffleSeed;
  if (order == AnswerOrder::RightFirst && !request.keepAnswerOrder) return DefaultShuffleSeed;
  return std::nullopt;
}

std::string SpreadNote(AnswerOrder order, const AnswerOrderRequest& request) {
  if (order != AnswerOrder::RightFirst || request.shuffleSeed || request.keepAnswerOrder) {
    return {};
  }
  return "the input gives each right answer first, in no order of its author's: the answers "
         "are spread over 1 to 4 as --shuffle-answers does (--keep-answer-order keeps the "
         "right answer at 1)";
}
