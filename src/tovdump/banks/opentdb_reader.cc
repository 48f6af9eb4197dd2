// SPDX-License-Identifier: MIT
#include "tovdump/banks/opentdb_reader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tovdump/banks/html_text.h"
#include "tovdump/banks/json_string_place.h"
#include "tovdump/banks/opentdb_encoding.h"
#include "tovdump/base/failure.h"
#include "tovdump/text/cut_text.h"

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

// Deeper than Open Trivia DB's three levels by far; a document nested
// deeper is refused as it is read, before its lists are made.
constexpr int MostDepth = 32;

// The most values a document may hold: 64 for each question a database
// can take, where Open Trivia DB's questions have about a dozen. Past it
// the document is refused before it is made, however small its values.
constexpr std::size_t MostValues = 64 * (MostQuestions + 1);

// The library's parser of a document as its callback reads it, with a
// syntax error or a number too large kept as a place and a cause in place
// of the library's exception, and the nesting bounded.
class BankSax : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;
  explicit BankSax(Json& document) : Base(document, false) {}

  // A text past the bound ends the reading before it is kept or decoded.
  bool string(std::string& text) { return Counted() && Short(text) && Base::string(text); }
  bool key(std::string& text) { return Short(text) && Base::key(text); }
  bool null() { return Counted() && Base::null(); }
  bool boolean(bool value) { return Counted() && Base::boolean(value); }
  bool number_integer(std::int64_t value) { return Counted() && Base::number_integer(value); }
  bool number_unsigned(std::uint64_t value) { return Counted() && Base::number_unsigned(value); }
  bool number_float(double value, const std::string& text) {
    return Counted() && Base::number_float(value, text);
  }
  bool start_object(std::size_t elements) {
    return Counted() && Deeper() && Base::start_object(elements);
  }
  bool start_array(std::size_t elements) {
    return Counted() && Deeper() && Base::start_array(elements);
  }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error) {
    position_ = position == 0 ? 0 : position - 1;
    // The library's words after its "[json.exception.parse_error.101] ...: " tag,
    // with the token it read cut to a few characters.
    std::string what = error.what();
    std::size_t syntax = what.find("syntax error");
    if (error.id == 406) {
      position_ = position - std::min(position, token.size());  // where the number starts
      cause_ = "the number " + CutText(token) + " is too large to be read";
    } else if (syntax != std::string::npos) {
      std::size_t last = what.find("; last read:", syntax);
      cause_ = "not JSON: " + what.substr(syntax, last - syntax);
      if (last != std::string::npos) cause_ += "; last read: " + CutText(token);
    } else {
      cause_ = "not JSON: " + what.substr(what.find(']') + 2);
    }
    return Base::parse_error(position, token, error);
  }

  bool Deep() const { return deep_; }
  bool TooLong() const { return tooLong_; }
  bool TooMany() const { return values_ > MostValues; }
  std::size_t Position() const { return position_; }
  const std::string& Cause() const { return cause_; }

 private:
  bool Deeper() {
    if (++depth_ <= MostDepth) return true;
    deep_ = true;
    return false;
  }

  bool Counted() { return ++values_ <= MostValues; }

  bool Short(const std::string& text) {
    tooLong_ = text.size() > MostBankTextBytes;
    return !tooLong_;
  }

  int depth_ = 0;
  bool deep_ = false;
  bool tooLong_ = false;
  std::size_t values_ = 0;
  std::size_t position_ = 0;
  std::string cause_;
};

// Where a document nested deeper than the bound passes it: the bracket that
// opens level MostDepth + 1, strings skipped.
std::size_t DeepPlace(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    char c = text[at];
    if (inString) {
      if (c == '\\') ++at;
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MostDepth) return at;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

}  // namespace

void ReadOpenTdbBank(std::string_view text, Bank& bank, std::optional<OpenTdbEncoding> encoding) {
  bank = {};
  Json document;
  BankSax sax(document);
  if (!Json::sax_parse(text, &sax)) {
    bank = {};  // the file cannot be read: that is all it says
    if (sax.TooMany()) {
      bank.errors.push_back("more than " + std::to_string(MostValues) +
                            " values, far more than a bank of " + std::to_string(MostQuestions) +
                            " questions has");
    } else if (sax.TooLong()) {
      bank.errors.push_back(PlaceOf(text, LongStringPlace(text, MostBankTextBytes)) + ": " +
                            TooLongBankText());
    } else if (sax.Deep()) {
      bank.errors.push_back(PlaceOf(text, DeepPlace(text)) + ": nested deeper than " +
                            std::to_string(MostDepth) +
                            " lists and objects, far more than a bank has");
    } else {
      bank.errors.push_back(PlaceOf(text, sax.Position()) + ": " + sax.Cause());
    }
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
    if (bank.Full()) {
      EndFullBank(bank);  // the question past the most a database holds ends the reading
      return;
    }
  }
}
