// SPDX-License-Identifier: MIT
#include "tovdump/banks/opentdb_reader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tovdump/banks/html_text.h"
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

// The text of `item`'s string `key`, or the reason why it has none.
Failure TextOf(const Json& item, const char* key, std::string& text) {
  auto found = item.find(key);
  if (found == item.end()) return std::string("has no \"") + key + "\"";
  if (!found->is_string()) return std::string("its \"") + key + "\" is not a string";
  text = HtmlAsText(found->get_ref<const std::string&>());
  return {};
}

void ReadQuestion(const Json& item, std::size_t number, Bank& bank) {
  std::string place = "question " + std::to_string(number);
  if (!item.is_object()) {
    bank.errors.push_back(place + ": is not an object with a question and its answers");
    return;
  }
  auto type = item.find("type");
  if (type != item.end() && *type == "boolean") {
    bank.unfit.push_back({place, "is a true/false question"});
    return;
  }
  BankQuestion question{place, {}, {}, 1};
  Failure why = TextOf(item, "question", question.text);
  if (!why) why = TextOf(item, "correct_answer", question.answers[0]);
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
    if (!other.is_string()) {
      bank.errors.push_back(place + ": incorrect answer " + std::to_string(at + 1) +
                            " is not a string");
      return;
    }
    question.answers[at + 1] = HtmlAsText(other.get_ref<const std::string&>());
  }
  bank.questions.push_back(std::move(question));
}

// Deeper than Open Trivia DB's three levels by far; a document nested
// deeper is refused as it is read, before its lists are made.
constexpr int MostDepth = 32;

// Thrown from the parser's callback when the bank holds one question more
// than a database can: the rest of the file is not read.
struct BankFull {};

// Each question is read from its element as the element ends, and let go:
// the document is never held whole, only the questions made of it. The
// questions are the elements of the bare list, or of "results".
class QuestionsAsRead {
 public:
  explicit QuestionsAsRead(Bank& bank) : bank_(bank) {}

  // The questions read so far.
  std::size_t Count() const { return count_; }

  // The parser's callback: false lets the element go.
  bool Take(int depth, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    if (depth == 0 && event == Event::array_start) questionDepth_ = 1;
    if (depth == 1 && event == Event::key) {
      key_ = parsed.is_string() ? parsed.get<std::string>() : "";
    }
    if (depth == 1 && event == Event::array_start && questionDepth_ == None && key_ == "results") {
      questionDepth_ = 2;
    }
    bool ends = event == Event::object_end || event == Event::array_end || event == Event::value;
    if (!ends) return true;
    if (depth == questionDepth_) {
      ReadQuestion(parsed, ++count_, bank_);
      if (bank_.Full()) {
        EndFullBank(bank_);
        throw BankFull{};
      }
      return false;
    }
    if (depth == 1 && questionDepth_ == 2 && event == Event::array_end) questionDepth_ = Ended;
    // Of the other members of the top object only "results" is looked at.
    return depth != 1 || key_ == "results";
  }

 private:
  static constexpr int None = -1;   // no list of questions yet
  static constexpr int Ended = -2;  // the list of "results" has ended

  Bank& bank_;
  int questionDepth_ = None;  // the depth of the questions' elements, once known
  std::string key_;           // the last key of the top object
  std::size_t count_ = 0;
};

// The library's parser of a document as its callback reads it, with a
// syntax error or a number too large kept as a place and a cause in place
// of the library's exception, and the nesting bounded.
class BankSax : public nlohmann::detail::json_sax_dom_callback_parser<Json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_callback_parser<Json>;
  BankSax(Json& document, Json::parser_callback_t take) : Base(document, std::move(take), false) {}

  // A text past the bound ends the reading before it is kept or decoded.
  bool string(std::string& text) { return Short(text) && Base::string(text); }
  bool key(std::string& text) { return Short(text) && Base::key(text); }
  bool start_object(std::size_t elements) { return Deeper() && Base::start_object(elements); }
  bool start_array(std::size_t elements) { return Deeper() && Base::start_array(elements); }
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
  std::size_t Position() const { return position_; }
  const std::string& Cause() const { return cause_; }

 private:
  bool Deeper() {
    if (++depth_ <= MostDepth) return true;
    deep_ = true;
    return false;
  }

  bool Short(const std::string& text) {
    tooLong_ = text.size() > MostBankTextBytes;
    return !tooLong_;
  }

  int depth_ = 0;
  bool deep_ = false;
  bool tooLong_ = false;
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

void ReadOpenTdbBank(std::string_view text, Bank& bank) {
  bank = {};
  Json document;
  QuestionsAsRead reading(bank);
  BankSax sax(document, [&reading](int depth, Json::parse_event_t event, Json& parsed) {
    return reading.Take(depth, event, parsed);
  });
  try {
    if (!Json::sax_parse(text, &sax)) {
      std::size_t question = reading.Count() + 1;
      bank = {};  // the file cannot be read: that is all it says
      if (sax.TooLong()) {
        bank.errors.push_back("question " + std::to_string(question) + ": " + TooLongBankText());
      } else if (sax.Deep()) {
        bank.errors.push_back(PlaceOf(text, DeepPlace(text)) + ": nested deeper than " +
                              std::to_string(MostDepth) +
                              " lists and objects, far more than a bank has");
      } else {
        bank.errors.push_back(PlaceOf(text, sax.Position()) + ": " + sax.Cause());
      }
      return;
    }
  } catch (const BankFull&) {
    return;  // the question past the most a database holds ends the reading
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
  }
}
