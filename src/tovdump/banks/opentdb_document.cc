// SPDX-License-Identifier: MIT
#include "tovdump/banks/opentdb_document.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <numeric>
#include <vector>

#include "tovdump/banks/bank_question.h"
#include "tovdump/banks/json_string_place.h"
#include "tovdump/text/cut_text.h"

namespace {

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

// The words a question's "type" and "difficulty" hold, decoded, which
// tell an encoding apart; any other text may hold anything.
const std::vector<std::string_view> Types = {"multiple", "boolean"};
const std::vector<std::string_view> Difficulties = {"easy", "medium", "hard"};
const std::vector<std::string_view> AnyText;

// What an open object or list is to the bank.
enum class Frame {
  Top,       // the document's object, whose "results" is a list of questions
  List,      // a list of questions
  Question,  // a question's object, kept until it closes
  Member,    // a list that a question's member holds
  Other,     // anything else: read and left
};

// What a value that begins where the reading is will be to the bank.
enum class Role { Document, Results, Question, MemberValue, MemberElement, Left };

// A member of the question being read, for telling its texts: its name in
// the question's names, and what its value's texts tell. Only the last of
// a name given twice is told, as only it is the question's.
struct ToldMember {
  std::uint32_t name;    // from
  std::uint32_t length;  // bytes
  OpenTdbTexts texts;
};

// The library's callback reader of a document, keeping only the question
// being read: a syntax error or a number too large kept as a place and a
// cause in place of the library's exception, and the nesting, the values
// and each text bounded.
class DocumentSax {
 public:
  using Take = std::function<bool(std::size_t, const OpenTdbQuestion&)>;
  DocumentSax(std::size_t only, OpenTdbEncodingTeller* teller, const Take& take)
      : only_(only), teller_(teller), take_(take) {}

  // A text past the bound ends the reading before it is kept or decoded.
  bool string(std::string& text) { return Counted() && Short(text) && Scalar(&text); }
  bool key(std::string& text) {
    if (!Short(text)) return false;
    if (frames_.empty()) return true;
    if (frames_.back() == Frame::Top) {
      resultsNext_ = text == "results";
      if (resultsNext_) ++lists_;
    } else if (frames_.back() == Frame::Question) {
      Member(text);
    }
    return true;
  }
  bool null() { return Counted() && Scalar(nullptr); }
  bool boolean(bool /*value*/) { return Counted() && Scalar(nullptr); }
  bool number_integer(std::int64_t /*value*/) { return Counted() && Scalar(nullptr); }
  bool number_unsigned(std::uint64_t /*value*/) { return Counted() && Scalar(nullptr); }
  bool number_float(double /*value*/, const std::string& /*text*/) {
    return Counted() && Scalar(nullptr);
  }
  bool binary(nlohmann::json::binary_t& /*value*/) { return Counted() && Scalar(nullptr); }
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

  // A member of the question begins: where its value goes, and how its
  // texts are told.
  void Member(const std::string& name) {
    slot_ = name == "type"                ? &question_.type
            : name == "question"          ? &question_.question
            : name == "correct_answer"    ? &question_.correctAnswer
            : name == "incorrect_answers" ? &question_.incorrectAnswers
                                          : nullptr;
    answers_ = name == "incorrect_answers";
    known_ = name == "type" ? &Types : name == "difficulty" ? &Difficulties : &AnyText;
    if (teller_ == nullptr) return;
    told_.push_back(
        {static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(name.size()), {}});
    names_ += name;
  }

  // What the question's texts tell: each member's, the last of a name
  // given twice.
  OpenTdbTexts Told() {
    auto name = [this](std::uint32_t at) {
      return std::string_view(names_).substr(told_[at].name, told_[at].length);
    };
    std::vector<std::uint32_t> order(told_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return name(a) < name(b); });
    OpenTdbTexts texts;
    for (std::size_t at = 0; at < order.size(); ++at) {
      if (at + 1 == order.size() || name(order[at + 1]) != name(order[at])) {
        texts.Join(told_[order[at]].texts);
      }
    }
    return texts;
  }

  // A question handed out; false when the reading ends there.
  bool Hand(const OpenTdbQuestion& question) {
    stopped_ = !take_(lists_, question);
    return !stopped_;
  }

  // A value that is neither an object nor a list: `text` is its text, or
  // none for any other.
  bool Scalar(std::string* text) {
    switch (Here()) {
      case Role::Document:
        list_ = OpenTdbList::NotAList;
        break;
      case Role::Results:
        resultsNext_ = false;
        list_ = OpenTdbList::NotAList;
        break;
      case Role::Question:
        return Hand(OpenTdbQuestion{});
      case Role::MemberValue:
        if (teller_ != nullptr && text != nullptr) {
          told_.back().texts = teller_->Tell(*text, *known_);
        }
        if (slot_ != nullptr) {
          *slot_ = {};
          slot_->kind = text != nullptr ? OpenTdbValue::Kind::Text : OpenTdbValue::Kind::Other;
          if (text != nullptr) slot_->text = std::move(*text);
        }
        break;
      case Role::MemberElement:
        if (teller_ != nullptr && text != nullptr && answers_) {
          told_.back().texts.Join(teller_->Tell(*text, AnyText));
        }
        if (slot_ != nullptr && ++slot_->elements <= slot_->first.size() && text != nullptr) {
          slot_->first[slot_->elements - 1] = std::move(*text);
        }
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
          return Hand(OpenTdbQuestion{});
        }
        question_ = {};
        question_.object = true;
        told_.clear();
        names_.clear();
        frame = Frame::Question;
        break;
      case Role::MemberValue:
        if (slot_ != nullptr) {
          *slot_ = {};
          slot_->kind = object ? OpenTdbValue::Kind::Other : OpenTdbValue::Kind::List;
        }
        if (!object) frame = Frame::Member;
        break;
      case Role::MemberElement:
        if (slot_ != nullptr) ++slot_->elements;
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
    if (frame != Frame::Question) return true;
    if (teller_ != nullptr) question_.texts = Told();
    return Hand(question_);
  }

  std::size_t only_;
  OpenTdbEncodingTeller* teller_;
  const Take& take_;
  std::vector<Frame> frames_;
  bool resultsNext_ = false;  // the value that comes is a "results" of the document's object
  std::size_t lists_ = 0;
  OpenTdbList list_ = OpenTdbList::Missing;
  OpenTdbQuestion question_;      // being read
  OpenTdbValue* slot_ = nullptr;  // where the member being read goes: none when no question uses it
  bool answers_ = false;          // the member is the list of incorrect answers
  const std::vector<std::string_view>* known_ = &AnyText;  // the words the member holds
  std::vector<ToldMember> told_;                           // the question's members, in order
  std::string names_;                                      // their names, one after the other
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
    std::string_view text, std::size_t only, OpenTdbEncodingTeller* teller,
    const std::function<bool(std::size_t list, const OpenTdbQuestion& question)>& take) {
  DocumentSax sax(only, teller, take);
  OpenTdbDocument document;
  if (!nlohmann::json::sax_parse(text, &sax)) document.error = sax.Error(text);
  document.list = sax.List();
  document.lists = sax.Lists();
  return document;
}
