// SPDX-License-Identifier: MIT
#include "tovdump/banks/opentdb_reader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tovdump/banks/html_text.h"
#include "tovdump/banks/opentdb_document.h"
#include "tovdump/banks/opentdb_encoding.h"
#include "tovdump/base/failure.h"

namespace {

using Json = nlohmann::json;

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

// Each text of `item`, with the words a type or a difficulty holds, told
// to `teller`.
void TellTexts(const Json& item, OpenTdbEncodingTeller& teller) {
  static const std::vector<std::string_view> Types = {"multiple", "boolean"};
  static const std::vector<std::string_view> Difficulties = {"easy", "medium", "hard"};
  static const std::vector<std::string_view> Any;
  if (!item.is_object()) return;
  auto add = [&teller](const Json& value, const std::vector<std::string_view>& known) {
    if (value.is_string()) teller.Add(value.get_ref<const std::string&>(), known);
  };
  for (const auto& [key, value] : item.items()) {
    if (key == "type") {
      add(value, Types);
    } else if (key == "difficulty") {
      add(value, Difficulties);
    } else if (key == "incorrect_answers" && value.is_array()) {
      for (const Json& other : value) add(other, Any);
    } else {
      add(value, Any);
    }
  }
}

}  // namespace

// The document is read twice, holding one question at a time: first for
// its errors and, when it is not given, its encoding (told from every
// text); then for its questions, each converted as it closes.
void ReadOpenTdbBank(std::string_view text, Bank& bank, std::optional<OpenTdbEncoding> encoding) {
  bank = {};
  bool given = encoding.has_value();
  OpenTdbEncodingTeller teller;
  std::size_t told = 0;  // the list whose texts the teller holds
  OpenTdbDocument document =
      ReadOpenTdbDocument(text, 0, [&](std::size_t list, const Json& question) {
        if (given) return true;
        if (list != told) teller = {};
        told = list;
        TellTexts(question, teller);
        return true;
      });
  if (!document.error.empty()) {
    bank.errors.push_back(document.error);  // the file cannot be read: that is all it says
    return;
  }
  if (document.list == OpenTdbList::Missing) {
    bank.errors.push_back("no \"results\" list: Open Trivia DB gives its questions in one");
    return;
  }
  if (document.list == OpenTdbList::NotAList) {
    bank.errors.push_back("the questions are not a list: Open Trivia DB gives them as one");
    return;
  }
  if (!given) {
    if (told != document.lists) teller = {};  // the bank's list is empty
    encoding = teller.Encoding();
  }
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
  std::size_t number = 0;
  (void)ReadOpenTdbDocument(text, document.lists, [&](std::size_t /*list*/, const Json& question) {
    ReadQuestion(question, ++number, reading, bank);
    if (!bank.Full()) return true;
    EndFullBank(bank);  // the question past the most a database holds ends the reading
    return false;
  });
}
