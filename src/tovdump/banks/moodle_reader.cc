// SPDX-License-Identifier: MIT
#include "tovdump/banks/moodle_reader.h"

#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tovdump/banks/bank_text.h"
#include "tovdump/text/cut_text.h"

namespace {

// Reads a Moodle XML bank in one pass of expat, whose callbacks build one question at a time.
// Start resets the open question and adds answers to it, Characters gathers the text and End
// stores it. At the closing question tag, Finish sorts the result into the bank's questions or its
// unfit list, while XML errors go to the bank's errors. The callbacks share a stack of open
// elements, which tells a question's or answer's own text from others, such as one within
// feedback.
struct TypeShape {
  std::string_view type;
  const char* shape;
};

// How messages name the types of question Moodle has but this game does not.
constexpr TypeShape TypeShapes[] = {
    {"truefalse", "is a true/false question"},
    {"essay", "is an essay question"},
    {"matching", "is a matching question"},
    {"shortanswer", "is a short-answer question"},
    {"numerical", "is a numerical question"},
    {"description", "is a description, with no answers"},
    {"multianswer", "is an embedded-answers (cloze) question"},
    {"calculated", "is a calculated question"},
    {"calculatedsimple", "is a calculated question"},
    {"calculatedmulti", "is a calculated multiple-choice question"},
    {"randomsamatch", "is a random short-answer matching question"},
    {"ddimageortext", "is a drag-and-drop onto image question"},
    {"ddmarker", "is a drag-and-drop markers question"},
    {"ddwtos", "is a drag-and-drop question"},
    {"gapselect", "is a select-missing-words question"},
};

// The fraction is the share of the mark in percent: 100 or more counts as right, above 0 as partly
// right, and 0 or less as wrong.
struct MoodleAnswer {
  double fraction = 0;
  std::string text;
};

// The question being read.
struct OpenQuestion {
  std::string type;
  std::string place;
  std::string text;
  std::vector<MoodleAnswer> answers;
  TextFindings found;
  bool tooLong = false;  // a text of it passed the bound
};

// Far deeper than Moodle's own files nest (quiz, question, answer, text).
constexpr std::size_t MostDepth = 64;

// Why the reading stopped before the end of the file.
enum class StopReason { None, Full, Deep, LongMarkup };

// The bytes given to expat at a time, at first and at most; and the most
// read without an element or a text.
constexpr std::size_t FirstFeedBytes = 64 * 1024;
constexpr std::size_t MostFeedBytes = 8 * 1024 * 1024;
constexpr std::size_t MostMarkupBytes = 16 * 1024 * 1024;

class MoodleReader {
 public:
  explicit MoodleReader(Bank& bank) : bank_(bank), parser_(XML_ParserCreate("UTF-8")) {}
  ~MoodleReader() { XML_ParserFree(parser_); }
  // A copy would free the same parser twice, and the parser holds a pointer to this very object as
  // its user data.
  MoodleReader(const MoodleReader&) = delete;
  MoodleReader& operator=(const MoodleReader&) = delete;

  void Read(std::string_view text) {
    if (parser_ == nullptr) {
      bank_.errors.push_back("no memory for the XML parser");
      return;
    }
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, Start, End);
    XML_SetCharacterDataHandler(parser_, Characters);
    // An entity whose text is another file is never read, and one the file
    // does not declare is none: either leaves its text untold.
    XML_SetEntityDeclHandler(parser_, EntityDeclared);
    XML_SetExternalEntityRefHandler(parser_, ExternalEntity);
    XML_SetSkippedEntityHandler(parser_, SkippedEntity);
    bool fine = Feed(text);
    if (stop_ == StopReason::LongMarkup) {
      bank_.errors.push_back(stopPlace_ + ": a tag or comment of more than " +
                             std::to_string(MostMarkupBytes / (1024 * 1024)) +
                             " MiB, far more than a bank has");
    } else if (stop_ == StopReason::Full) {
      EndFullBank(bank_);
    } else if (stop_ == StopReason::Deep) {
      bank_.errors.push_back(stopPlace_ + ": elements nested deeper than " +
                             std::to_string(MostDepth) + ", far more than a bank has");
    } else if (!fine) {
      bank_.errors.push_back(
          "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ", column " +
          std::to_string(XML_GetCurrentColumnNumber(parser_) + 1) +
          ": not well-formed XML: " + XML_ErrorString(XML_GetErrorCode(parser_)));
    }
  }

 private:
  // Expat copies what it is given into a buffer of its own, and reads an
  // unfinished tag again from its start at every call: the file is given in
  // blocks, twice as many bytes while a call ends no tag, and one tag or
  // comment past the bound is refused.
  bool Feed(std::string_view text) {
    std::size_t at = 0;
    std::size_t feed = FirstFeedBytes;
    std::size_t silent = 0;  // bytes given since the last element or text
    bool fine = true;
    do {
      std::size_t length = std::min(feed, text.size() - at);
      bool last = at + length == text.size();
      std::uint64_t before = events_;
      fine = XML_Parse(parser_, text.data() + at, static_cast<int>(length),
                       last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
      at += length;
      bool quiet = events_ == before;
      silent = quiet ? silent + length : 0;
      feed = quiet ? std::min(feed * 2, MostFeedBytes) : FirstFeedBytes;
      if (fine && silent > MostMarkupBytes) {
        StopFor(StopReason::LongMarkup);
        return false;
      }
    } while (fine && at < text.size());
    return fine;
  }

  static MoodleReader& Of(void* data) { return *static_cast<MoodleReader*>(data); }

  static const char* Attribute(const XML_Char** attributes, const char* name) {
    for (const XML_Char** at = attributes; *at != nullptr; at += 2) {
      if (std::strcmp(at[0], name) == 0) return at[1];
    }
    return nullptr;
  }

  // A text's format as Moodle names it: its own "moodle_auto_format" is
  // HTML too, and HTML is what a text with no format is.
  static BankTextFormat FormatOf(const char* format) {
    if (format != nullptr && std::strcmp(format, "plain_text") == 0) return BankTextFormat::Plain;
    if (format != nullptr && std::strcmp(format, "markdown") == 0) return BankTextFormat::Markdown;
    return BankTextFormat::Html;
  }

  static void EntityDeclared(void* data, const XML_Char* name, int /*parameter*/,
                             const XML_Char* /*value*/, int /*length*/, const XML_Char* /*base*/,
                             const XML_Char* systemId, const XML_Char* /*publicId*/,
                             const XML_Char* /*notation*/) {
    if (systemId != nullptr) Of(data).external_.emplace_back(systemId, name);
  }

  static int ExternalEntity(XML_Parser parser, const XML_Char* /*context*/,
                            const XML_Char* /*base*/, const XML_Char* systemId,
                            const XML_Char* /*publicId*/) {
    MoodleReader& reader = Of(XML_GetUserData(parser));
    std::string name = "an entity";
    for (const auto& [id, entity] : reader.external_) {
      if (systemId != nullptr && id == systemId) name = "&" + entity + ";";
    }
    reader.Unresolved(name + " stands for the text of another file, which is never read");
    return XML_STATUS_OK;
  }

  static void SkippedEntity(void* data, const XML_Char* name, int parameter) {
    if (parameter == 0) {
      Of(data).Unresolved("&" + std::string(name) + "; is an entity the file does not declare");
    }
  }

  // A reference left unresolved in the text being read makes its question a fault.
  void Unresolved(const std::string& why) {
    if (collecting_ && question_.found.unresolved.empty()) question_.found.unresolved = why;
  }

  static void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    MoodleReader& reader = Of(data);
    ++reader.events_;
    std::string_view element = name;
    if (element == "question") {
      const char* type = Attribute(attributes, "type");
      reader.question_ = OpenQuestion{type == nullptr ? "" : type, {}, {}, {}, {}};
      if (reader.question_.type != "category") {
        ++reader.number_;
        reader.question_.place = "question " + std::to_string(reader.number_) + ", line " +
                                 std::to_string(XML_GetCurrentLineNumber(reader.parser_));
      }
    } else if (element == "questiontext") {
      reader.format_ = FormatOf(Attribute(attributes, "format"));
    } else if (element == "answer") {
      const char* fraction = Attribute(attributes, "fraction");
      reader.question_.answers.push_back(
          {fraction == nullptr ? 0 : std::strtod(fraction, nullptr), {}});
      reader.format_ = FormatOf(Attribute(attributes, "format"));
    } else if (element == "text" && !reader.path_.empty() &&
               (reader.path_.back() == "questiontext" || reader.path_.back() == "answer")) {
      reader.collecting_ = true;
      reader.collected_.clear();
    }
    reader.path_.emplace_back(element);
    // Expat and the path hold each open element: a bound keeps a file of
    // endless nesting from the memory.
    if (reader.path_.size() > MostDepth) reader.StopFor(StopReason::Deep);
  }

  static void Characters(void* data, const XML_Char* text, int length) {
    MoodleReader& reader = Of(data);
    ++reader.events_;
    if (!reader.collecting_) return;
    auto bytes = static_cast<std::size_t>(length);
    if (reader.collected_.size() + bytes > MostBankTextBytes) {
      reader.question_.tooLong = true;  // told as the question ends; nothing more is kept
      reader.collected_ = std::string();
      reader.collecting_ = false;
      return;
    }
    reader.collected_.append(text, bytes);
  }

  static void End(void* data, const XML_Char* name) {
    MoodleReader& reader = Of(data);
    ++reader.events_;
    std::string_view element = name;
    if (!reader.path_.empty()) reader.path_.pop_back();
    if (element == "text" && reader.collecting_) {
      reader.collecting_ = false;
      std::string text = BankTextAsText(reader.collected_, reader.format_, reader.question_.found);
      reader.collected_ = std::string();  // a text of megabytes is not held twice
      if (reader.path_.back() == "questiontext") {
        reader.question_.text = std::move(text);
      } else if (!reader.question_.answers.empty()) {
        reader.question_.answers.back().text = std::move(text);
      }
    } else if (element == "question") {
      reader.Finish();
      if (reader.bank_.Full()) reader.StopFor(StopReason::Full);
    }
  }

  void StopFor(StopReason reason) {
    if (stop_ != StopReason::None) return;
    stop_ = reason;
    stopPlace_ = "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ", column " +
                 std::to_string(XML_GetCurrentColumnNumber(parser_) + 1);
    XML_StopParser(parser_, XML_FALSE);
  }

  void Finish() {
    OpenQuestion& question = question_;
    if (question.type == "category") return;
    if (question.tooLong) {
      bank_.errors.push_back(question.place + ": " + TooLongBankText());
      return;
    }
    if (question.type != "multichoice") {
      std::string shape = "is a question of type \"" + CutText(question.type) + "\"";
      for (const TypeShape& known : TypeShapes) {
        if (known.type == question.type) shape = known.shape;
      }
      bank_.unfit.push_back({question.place, shape});
      return;
    }
    std::size_t right = 0;
    bool partial = false;
    int correct = 0;
    for (std::size_t at = 0; at < question.answers.size(); ++at) {
      double fraction = question.answers[at].fraction;
      if (fraction >= 100) {
        ++right;
        correct = static_cast<int>(at + 1);
      } else if (fraction > 0) {
        partial = true;
      }
    }
    std::string shape;
    if (right > 1 || partial) {
      shape = "has several right answers";
    } else if (right == 0) {
      shape = "has no right answer";
    } else if (question.answers.size() != 4) {
      shape = AnswerCount(question.answers.size());
    }
    if (!shape.empty()) {
      bank_.unfit.push_back({question.place, shape});
      return;
    }
    if (!TakeFindings(question.place, question.found, bank_)) return;
    BankQuestion made{question.place, std::move(question.text), {}, correct};
    for (std::size_t at = 0; at < 4; ++at) made.answers[at] = std::move(question.answers[at].text);
    bank_.questions.push_back(std::move(made));
  }

  Bank& bank_;
  XML_Parser parser_;
  std::vector<std::string> path_;  // the elements open, outermost first
  OpenQuestion question_;
  std::int64_t number_ = 0;
  BankTextFormat format_ = BankTextFormat::Html;               // of the text being read
  std::vector<std::pair<std::string, std::string>> external_;  // each entity's file and name
  bool collecting_ = false;  // inside a question's or an answer's <text>
  std::string collected_;
  StopReason stop_ = StopReason::None;
  std::string stopPlace_;     // "line L, column C" of the element it stopped at
  std::uint64_t events_ = 0;  // the handlers called so far
};

}  // namespace

void ReadMoodleBank(std::string_view text, Bank& bank) {
  // Drops whatever the bank held before, so its contents come from this text alone.
  bank = {};
  MoodleReader(bank).Read(text);
}
