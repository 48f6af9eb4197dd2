// SPDX-License-Identifier: MIT
#include "tovdump/banks/opentdb_reader.h"

#include "tovdump/banks/html_text.h"
#include "tovdump/banks/opentdb_document.h"
#include "tovdump/banks/opentdb_encoding.h"
#include "tovdump/base/failure.h"

namespace {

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

// The text of the member `key`, `value`, or the reason why it has none.
Failure TextOf(const OpenTdbValue& value, const char* key, TextReading& reading,
               std::string& text) {
  if (value.kind == OpenTdbValue::Kind::Absent) return std::string("has no \"") + key + "\"";
  if (value.kind != OpenTdbValue::Kind::Text) {
    return std::string("its \"") + key + "\" is not a string";
  }
  if (Failure why = Decoded(value.text, reading, text)) {
    return std::string("its \"") + key + "\" " + why.Cause();
  }
  return {};
}

void ReadQuestion(const OpenTdbQuestion& item, std::size_t number, TextReading& reading,
                  Bank& bank) {
  std::string place = "question " + std::to_string(number);
  if (!item.object) {
    bank.errors.push_back(place + ": is not an object with a question and its answers");
    return;
  }
  reading.found = {};
  std::string type;
  if (item.type.kind != OpenTdbValue::Kind::Absent && !TextOf(item.type, "type", reading, type) &&
      type == "boolean") {
    bank.unfit.push_back({place, "is a true/false question"});
    return;
  }
  BankQuestion question{place, {}, {}, 1};
  Failure why = TextOf(item.question, "question", reading, question.text);
  if (!why) why = TextOf(item.correctAnswer, "correct_answer", reading, question.answers[0]);
  const OpenTdbValue& others = item.incorrectAnswers;
  if (!why && others.kind != OpenTdbValue::Kind::List) why = "has no \"incorrect_answers\" list";
  if (why) {
    bank.errors.push_back(place + ": " + why.Cause());
    return;
  }
  if (others.elements != 3) {
    bank.unfit.push_back({place, AnswerCount(others.elements + 1)});
    return;
  }
  for (std::size_t at = 0; at < 3; ++at) {
    const std::optional<std::string>& other = others.first[at];
    std::string answer = place + ": incorrect answer " + std::to_string(at + 1);
    if (!other) {
      bank.errors.push_back(answer + " is not a string");
      return;
    }
    Failure wrong = Decoded(*other, reading, question.answers[at + 1]);
    if (wrong) {
      bank.errors.push_back(answer.append(" ").append(wrong.Cause()));
      return;
    }
  }
  if (TakeFindings(place, reading.found, bank)) bank.questions.push_back(std::move(question));
}

}  // namespace

// The document is read twice, holding one question at a time: first for
// its errors and, when it is not given, its encoding (told from every
// text); then for its questions, each converted as it closes.
void ReadOpenTdbBank(std::string_view text, Bank& bank, std::optional<OpenTdbEncoding> encoding) {
  bank = {};
  bool given = encoding.has_value();
  OpenTdbEncodingTeller teller;
  OpenTdbTexts texts;    // of the list read last
  std::size_t told = 0;  // which list that is
  OpenTdbDocument document = ReadOpenTdbDocument(
      text, 0, given ? nullptr : &teller, [&](std::size_t list, const OpenTdbQuestion& question) {
        if (list != told) texts = {};
        told = list;
        texts.Join(question.texts);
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
    if (told != document.lists) texts = {};  // the bank's list is empty
    encoding = texts.Encoding();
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
  auto take = [&](std::size_t /*list*/, const OpenTdbQuestion& question) {
    ReadQuestion(question, ++number, reading, bank);
    if (!bank.Full()) return true;
    EndFullBank(bank);  // the question past the most a database holds ends the reading
    return false;
  };
  (void)ReadOpenTdbDocument(text, document.lists, nullptr, take);
}
