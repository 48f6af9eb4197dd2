// SPDX-License-Identifier: MIT
#include "tovdump/banks/opentdb_reader.h"

#include <nlohmann/json.hpp>

#include "tovdump/banks/html_text.h"
#include "tovdump/banks/opentdb_encoding.h"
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

// How the texts of the bank are read: in their encoding, then as HTML when
// that is the service's default.
struct TextReading {
  OpenTdbEncoding encoding;
  TextFindings found;  // of the question being read
};

// The text of the string `raw`, or why it has none.
Failure Decoded(const std::string& raw, TextReading& reading, std::string& text) {
  if (reading.encoding == OpenTdbEncoding::Html) {
    text = HtmlAsText(raw, reading.found);
    return {};
  }
  if (!DecodeOpenTdbText(raw, reading.encoding, text)) {
    return "is not in the " + std::string(NameOf(reading.encoding).name) + " encoding";
  }
  text = CollapsedBlanks(text);
  return {};
}

// The text of `item`'s string `key`, or the reason why it has none.
Failure TextOf(const Json& item, const char* key, TextReading& reading, std::string& text) {
  auto found = item.find(key);
  if (found == item.end()) return std::string("has no \"") + key + "\"";
  if (!found->is_string()) return std::string("its \"") + key + "\" is not a string";
  if (Failure why = Decoded(found->get_ref<const std::string&>(), reading, text)) {
    return std::string("its \"") + key + "\" " + why.Cause();
  }
  return {};
}

void ReadQuestion(const Json& item, std::size_t number, TextReading& reading, Bank& bank) {
  std::string place = "question " + std::to_string(number);
  if (!item.is_object()) {
    bank.errors.push_back(place + ": is not an object with a question and its answers");
    return;
  }
  reading.found = {};
  std::string type;
  if (item.contains("type") && !TextOf(item, "type", reading, type) && type == "boolean") {
    bank.unfit.push_back({place, "is a true/false question"});
    return;
  }
  BankQuestion question{place, {}, {}, 1};
  Failure why = TextOf(item, "question", reading, question.text);
  if (!why) why = TextOf(item, "correct_answer", reading, question.answers[0]);
  auto others = item.find("incorrect_answers");
  if (!why && (others == item.end() || !others->is_array())) {
    why = "has no \"incorrect_answers\" list";
  }
  if (why) {
    bank.errors.push_back(place + ": " + why.Cause());
    return;
  }
  if (others->size() != 3) {
    bank.unfit.push_back({place, AnswerCount(others->size() + 1)});
    return;
  }
  for (std::size_t at = 0; at < 3; ++at) {
    const Json& other = (*others)[at];
    std::string answer = place + ": incorrect answer " + std::to_string(at + 1);
    if (!other.is_string()) {
      bank.errors.push_back(answer + " is not a string");
      return;
    }
    Failure wrong = Decoded(other.get_ref<const std::string&>(), reading, question.answers[at + 1]);
    if (wrong) {
      bank.errors.push_back(answer.append(" ").append(wrong.Cause()));
      return;
    }
  }
  if (TakeFindings(place, reading.found, bank)) bank.questions.push_back(std::move(question));
}

// Every text of the questions, with the words a type or a difficulty holds,
// for telling the bank's encoding.
std::vector<OpenTdbText> TextsOf(const Json& results) {
  static const std::vector<std::string_view> Types = {"multiple", "boolean"};
  static const std::vector<std::string_view> Difficulties = {"easy", "medium", "hard"};
  std::vector<OpenTdbText> texts;
  auto add = [&texts](const Json& value, const std::vector<std::string_view>& known) {
    if (value.is_string()) texts.push_back({value.get_ref<const std::string&>(), known});
  };
  for (const Json& item : results) {
    if (!item.is_object()) continue;
    for (const auto& [key, value] : item.items()) {
      if (key == "type") {
        add(value, Types);
      } else if (key == "difficulty") {
        add(value, Difficulties);
      } else if (key == "incorrect_answers" && value.is_array()) {
        for (const Json& other : value) add(other, {});
      } else {
        add(value, {});
      }
    }
  }
  return texts;
}

}  // namespace

void ReadOpenTdbBank(std::string_view text, Bank& bank, std::optional<OpenTdbEncoding> encoding) {
  bank = {};
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // The library's own words after its "[json.exception.parse_error.101] " tag.
    std::string what = error.what();
    std::size_t cause = what.find("syntax error");
    bank.errors.push_back(PlaceOf(text, error.byte == 0 ? 0 : error.byte - 1) +
                          ": not JSON: " + what.substr(cause == std::string::npos ? 0 : cause));
    return;
  }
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
  bool given = encoding.has_value();
  if (!given) encoding = EncodingOfTexts(TextsOf(*results));
  if (!encoding) {
    bank.errors.push_back(
        "its texts read as more than one of Open Trivia DB's encodings, each differently; "
        "say which with --opentdb-encoding");
    return;
  }
  if (!given && *encoding != OpenTdbEncoding::Html) {
    bank.notes.push_back("read in Open Trivia DB's " + std::string(NameOf(*encoding).name) +
                         " encoding (" + std::string(NameOf(*encoding).description) + ")");
  }
  TextReading reading{*encoding, {}};
  for (std::size_t at = 0; at < results->size(); ++at) {
    ReadQuestion((*results)[at], at + 1, reading, bank);
  }
}
