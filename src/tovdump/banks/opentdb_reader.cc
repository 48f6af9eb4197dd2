// SPDX-License-Identifier: MIT
#include "tovdump/banks/opentdb_reader.h"

#include <nlohmann/json.hpp>

#include "tovdump/banks/html_text.h"
#include "tovdump/base/failure.h"

namespace {

using Json = nlohmann::json;

// "line L, column C" of byte `offset` (from 0) of `text`.
std::string PlaceOf(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t start = 0;
  for (std::size_t at = 0; at < offset && at < text.size(); ++at) {
    if (text[at] == '\n') {
      ++line;
      start = at + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - start + 1);
}

// The text of `item`'s string `key`, or the reason why it has none.
Failure TextOf(const Json& item, const char* key, std::string& text) {
  auto found = item.find(key);
  if (found == item.end()) return std::string("has no \"") + key + "\"";
  if (!found->is_string()) return std::string("its \"") + key + "\" is not a string";
  text = HtmlAsText(found->get_ref<const std::string&>());
  return {};
}

// Files an item under one of three lists: errors when its form is wrong, unfit when it is sound
// but of another shape, questions otherwise. Each failure returns early, so an item lands in one
// list only.
void ReadQuestion(const Json& item, std::size_t number, Bank& bank) {
  std::string place = "question " + std::to_string(number);
  if (!item.is_object()) {
    bank.errors.push_back(place + ": is not an object with a question and its answers");
    return;
  }
  // Comes before the answers are looked at, so a true/false question is named as such and not by
  // its number of answers. An item without a type goes on.
  auto type = item.find("type");
  if (type != item.end() && *type == "boolean") {
    bank.unfit.push_back({place, "is a true/false question"});
    return;
  }
  // The correct position is 1 from the start, because the right answer goes into the first slot.
  BankQuestion question{place, {}, {}, 1};
  Failure why = TextOf(item, "question", question.text);
  // Runs only if the question text was found, so the first reason is the one reported.
  if (!why) why = TextOf(item, "correct_answer", question.answers[0]);
  auto others = item.find("incorrect_answers");
  if (!why && (others == item.end() || !others->is_array())) {
    why = "has no \"incorrect_answers\" list";
  }
  if (why) {
    bank.errors.push_back(place + ": " + why.Cause());
    return;
  }
  // The list lacks the right answer, so 1 is added: two incorrect answers are reported as three
  // answers.
  if (others->size() != 3) {
    bank.unfit.push_back({place, AnswerCount(others->size() + 1)});
    return;
  }
  for (std::size_t at = 0; at < 3; ++at) {
    const Json& other = (*others)[at];
    if (!other.is_string()) {
      bank.errors.push_back(place + ": incorrect answer " + std::to_string(at + 1) +
                            " is not a string");
      return;
    }
    question.answers[at + 1] = HtmlAsText(other.get_ref<const std::string&>());
  }
  bank.questions.push_back(std::move(question));
}

}  // namespace

void ReadOpenTdbBank(std::string_view text, Bank& bank) {
  bank = {};
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // The library's own words after its "[json.exception.parse_error.101] " tag.
    std::string what = error.what();
    std::size_t cause = what.find("syntax error");
    // The library counts bytes from 1 while PlaceOf takes an offset from 0, so byte 3 becomes
    // offset 2. A 0 stays 0, as subtracting would wrap around.
    bank.errors.push_back(PlaceOf(text, error.byte == 0 ? 0 : error.byte - 1) +
                          ": not JSON: " + what.substr(cause == std::string::npos ? 0 : cause));
    return;
  }
  // A pointer lets the bare list and the one under "results" share the checks and the loop below
  // without a copy.
  const Json* results = &document;
  if (document.is_object()) {
    auto found = document.find("results");
    if (found == document.end()) {
      bank.errors.push_back("no \"results\" list: Open Trivia DB gives its questions in one");
      return;
    }
    results = &*found;
  }
  if (!results->is_array()) {
    bank.errors.push_back("the questions are not a list: Open Trivia DB gives them as one");
    return;
  }
  for (std::size_t at = 0; at < results->size(); ++at) ReadQuestion((*results)[at], at + 1, bank);
}
