// SPDX-License-Identifier: MIT
#include "tovdump/banks/opentdb_document.h"

#include <algorithm>
#include <vector>

#include "tovdump/banks/bank_question.h"
#include "tovdump/banks/json_string_place.h"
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

// Deeper than Open Trivia DB's three levels by far; a document nested
// deeper is refused as it is read.
constexpr int MostDepth = 32;

// The most values a document may hold: 64 for each question a database
// can take, where Open Trivia DB's questions have about a dozen. Past it
// the document is refused, however small its values.
constexpr std::size_t MostValues = 64 * (MostQuestions + 1);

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

// What an open object or list is to the bank.
enum class Frame {
  Top,       // the document's object, whose "results" is a list of questions
  List,      // a list of questions
  Question,  // a question's object, kept until it closes
  Member,    // a list that a question's member holds, kept with it
  Other,     // anything else: read and left
};

// What a value that begins where the reading is will be to the bank.
enum class Role { Document, Results, Question, MemberValue, MemberElement, Left };

// The library's callback reader of a document, keeping only the question
// being read: a syntax error or a number too large kept as a place and a
// cause in place of the library's exception, and the nesting, the values
// and each text bounded.
class DocumentSax {
 public:
  using Take = std::function<bool(std::size_t, const Json&)>;
  DocumentSax(std::size_t only, const Take& take) : only_(only), take_(take) {}

  // A text past the bound ends the reading before it is kept or decoded.
  bool string(std::string& text) {
    return Counted() && Short(text) && Scalar(Json(std::move(text)));
  }
  bool key(std::string& text) {
    if (!Short(text)) return false;
    if (frames_.empty()) return true;
    if (frames_.back() == Frame::Top) {
      resultsNext_ = text == "results";
      if (resultsNext_) ++lists_;
    } else if (frames_.back() == Frame::Question) {
      key_ = std::move(text);
    }
    return true;
  }
  bool null() { return Counted() && Scalar(Json()); }
  bool boolean(bool /*value*/) { return Counted() && Scalar(Json()); }
  bool number_integer(std::int64_t /*value*/) { return Counted() && Scalar(Json()); }
  bool number_unsigned(std::uint64_t /*value*/) { return Counted() && Scalar(Json()); }
  bool number_float(double /*value*/, const std::string& /*text*/) {
    return Counted() && Scalar(Json());
  }
  bool binary(Json::binary_t& /*value*/) { return Counted() && Scalar(Json()); }
  bool start_object(std::size_t /*elements*/) { return Counted() && Deeper() && Open(true); }
  bool start_array(std::size_t /*elements*/) { return Counted() && Deeper() && Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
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
    return false;
  }

  // Why the reading ended before the document's end, with the place.
  std::string Error(std::string_view text) const {
    if (stopped_) return {};
    if (values_ > MostValues) {
      return "more than " + std::to_string(MostValues) + " values, far more than a bank of " +
             std::to_string(MostQuestions) + " questions has";
    }
    if (tooLong_) {
      return PlaceOf(text, LongStringPlace(text, MostBankTextBytes)) + ": " + TooLongBankText();
    }
    if (deep_) {
      return PlaceOf(text, DeepPlace(text)) + ": nested deeper than " + std::to_string(MostDepth) +
             " lists and objects, far more than a bank has";
    }
    return PlaceOf(text, position_) + ": " + cause_;
  }
  OpenTdbList List() const { return list_; }
  std::size_t Lists() const { return lists_; }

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

  Role Here() const {
    if (frames_.empty()) return Role::Document;
    switch (frames_.back()) {
      case Frame::Top:
        return resultsNext_ ? Role::Results : Role::Left;
      case Frame::List:
        return only_ == 0 || only_ == lists_ ? Role::Question : Role::Left;
      case Frame::Question:
        return Role::MemberValue;
      case Frame::Member:
        return Role::MemberElement;
      case Frame::Other:
        return Role::Left;
    }
    return Role::Left;
  }

  // A question handed out; false when the reading ends there.
  bool Hand(const Json& question) {
    stopped_ = !take_(lists_, question);
    return !stopped_;
  }

  // A value that is neither an object nor a list: `value` is its text, or
  // null for any other.
  bool Scalar(Json value) {
    switch (Here()) {
      case Role::Document:
        list_ = OpenTdbList::NotAList;
        break;
      case Role::Results:
        resultsNext_ = false;
        list_ = OpenTdbList::NotAList;
        break;
      case Role::Question:
        return Hand(Json());
      case Role::MemberValue:
        question_[key_] = std::move(value);
        break;
      case Role::MemberElement:
        question_[key_].push_back(std::move(value));
        break;
      case Role::Left:
        break;
    }
    return true;
  }

  bool Open(bool object) {
    Frame frame = Frame::Other;
    switch (Here()) {
      case Role::Document:
        if (object) {
          frame = Frame::Top;
        } else {
          lists_ = 1;
          list_ = OpenTdbList::Found;
          frame = Frame::List;
        }
        break;
      case Role::Results:
        resultsNext_ = false;
        list_ = object ? OpenTdbList::NotAList : OpenTdbList::Found;
        if (!object) frame = Frame::List;
        break;
      case Role::Question:
        if (!object) {
          frames_.push_back(Frame::Other);
          return Hand(Json());
        }
        question_ = Json::object();
        frame = Frame::Question;
        break;
      case Role::MemberValue:
        if (object) {
          question_[key_] = Json();
        } else {
          question_[key_] = Json::array();
          frame = Frame::Member;
        }
        break;
      case Role::MemberElement:
        question_[key_].push_back(Json());
        break;
      case Role::Left:
        break;
    }
    frames_.push_back(frame);
    return true;
  }

  bool Close() {
    --depth_;
    Frame frame = frames_.back();
    frames_.pop_back();
    return frame != Frame::Question || Hand(question_);
  }

  std::size_t only_;
  const Take& take_;
  std::vector<Frame> frames_;
  bool resultsNext_ = false;  // the value that comes is a "results" of the document's object
  std::size_t lists_ = 0;
  OpenTdbList list_ = OpenTdbList::Missing;
  Json question_;    // the question being read
  std::string key_;  // of the member of it being read
  int depth_ = 0;
  bool deep_ = false;
  bool tooLong_ = false;
  bool stopped_ = false;
  std::size_t values_ = 0;
  std::size_t position_ = 0;
  std::string cause_;
};

}  // namespace

OpenTdbDocument ReadOpenTdbDocument(
    std::string_view text, std::size_t only,
    const std::function<bool(std::size_t list, const nlohmann::json& question)>& take) {
  DocumentSax sax(only, take);
  OpenTdbDocument document;
  if (!Json::sax_parse(text, &sax)) document.error = sax.Error(text);
  document.list = sax.List();
  document.lists = sax.Lists();
  return document;
}
