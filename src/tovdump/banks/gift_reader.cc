// SPDX-License-Identifier: MIT
#include "tovdump/banks/gift_reader.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "tovdump/banks/bank_lines.h"
#include "tovdump/banks/bank_text.h"
#include "tovdump/base/failure.h"

namespace {

constexpr std::string_view Special = "~=#{}:\\";

// The first `c` at or after `from` that no backslash escapes, or npos.
std::size_t FindUnescaped(std::string_view text, char c, std::size_t from = 0) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == c) {
      return at;
    }
  }
  return std::string_view::npos;
}

// `text` with its escapes undone; "\n" a line break, other line breaks blanks.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    char c = text[at];
    if (c == '\\' && at + 1 < text.size()) {
      char next = text[++at];
      if (next == 'n') {
        out += '\n';
      } else {
        if (Special.find(next) == std::string_view::npos) out += '\\';
        out += next;
      }
    } else {
      out += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
    }
  }
  return out;
}

// A text as the question or an answer holds it: unescaped, each line of it
// without blanks at either end, an [html], [moodle] or [markdown] one read
// in its format. The blanks within a plain text stay as they are, so that a
// question makes the trip exactly.
std::string TextOf(std::string_view raw, BankTextFormat format, TextFindings& found) {
  std::string text = Unescaped(raw);
  std::string out;
  std::string_view rest = text;
  for (;;) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    out += format == BankTextFormat::Plain ? std::string(TrimmedLine(line))
                                           : BankTextAsText(line, format, found);
    if (end == std::string_view::npos) return out;
    out += '\n';
    rest.remove_prefix(end + 1);
  }
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// One answer of a set: its mark, its weight ("~%50%"), its text.
struct GiftAnswer {
  char mark;  // '=' or '~'
  std::optional<double> weight;
  std::string_view raw;  // without its feedback
};

bool IsRight(const GiftAnswer& answer) {
  return answer.mark == '=' || (answer.weight && *answer.weight >= 100);
}

// Whether the answer of mark `mark` and text `raw`, which ends at `end` of
// `body`, is the "~" of a "~=": a right answer marked twice, which Moodle
// would read as an empty wrong answer and a right one.
bool IsWrongMarkBeforeRight(std::string_view body, char mark, std::string_view raw,
                            std::size_t end) {
  return mark == '~' && end < body.size() && body[end] == '=' && TrimmedLine(raw).empty();
}

// The answers of the set `body` (between the braces), or the reason against it.
Failure SplitAnswers(std::string_view body, std::vector<GiftAnswer>& answers) {
  std::size_t at = 0;
  while (at < body.size() && (body[at] == ' ' || body[at] == '\t' || body[at] == '\n')) ++at;
  if (at < body.size() && body[at] != '=' && body[at] != '~') {
    return "text before the first answer of its set (each starts with = or ~)";
  }
  while (at < body.size()) {
    char mark = body[at++];
    std::size_t end = at;
    while (end < body.size() && body[end] != '=' && body[end] != '~') {
      end += body[end] == '\\' ? 2 : 1;
    }
    end = std::min(end, body.size());
    std::string_view raw = body.substr(at, end - at);
    if (IsWrongMarkBeforeRight(body, mark, raw, end)) {
      return "answer " + std::to_string(answers.size() + 1) +
             ": ~= is a wrong mark followed by a right one; write = alone";
    }
    std::size_t feedback = FindUnescaped(raw, '#');
    if (feedback != std::string_view::npos) raw = raw.substr(0, feedback);
    GiftAnswer answer{mark, std::nullopt, TrimmedLine(raw)};
    if (answer.raw.starts_with('%')) {
      std::size_t close = answer.raw.find('%', 1);
      if (close == std::string_view::npos) return "a weight with no closing %";
      std::string number(answer.raw.substr(1, close - 1));
      char* stop = nullptr;
      answer.weight = std::strtod(number.c_str(), &stop);
      if (number.empty() || *stop != '\0') return "a weight that is no number: %" + number + "%";
      answer.raw = TrimmedLine(answer.raw.substr(close + 1));
    }
    answers.push_back(answer);
    at = end;
  }
  return {};
}

// The shape of an answer set that holds no answers of its own (true/false,
// essay, numerical), or nothing.
std::string ShapeOfSet(std::string_view body) {
  std::string set = Lower(CollapsedBlanks(body));
  std::string kind = set.substr(0, set.find('#'));
  while (!kind.empty() && kind.back() == ' ') kind.pop_back();
  if (kind == "t" || kind == "f" || kind == "true" || kind == "false") {
    return "is a true/false question";
  }
  if (set.empty()) return "is an essay question";
  if (set.starts_with('#')) return "is a numerical question";
  return {};
}

// The shape of a set of answers other than four with one right, or nothing.
std::string ShapeOfAnswers(const std::vector<GiftAnswer>& answers) {
  bool anyWrong = false;
  bool pairs = false;
  bool partial = false;
  std::size_t right = 0;
  for (const GiftAnswer& answer : answers) {
    if (answer.mark == '~' && !IsRight(answer)) anyWrong = true;
    if (answer.weight && *answer.weight > 0 && *answer.weight < 100) partial = true;
    if (answer.raw.find("->") != std::string_view::npos) pairs = true;
    if (IsRight(answer)) ++right;
  }
  if (!anyWrong && pairs) return "is a matching question";
  if (!anyWrong && !partial) return "is a short-answer question";
  if (right > 1 || partial) return "has several right answers";
  if (right == 0) return "has no right answer";
  if (answers.size() != 4) return AnswerCount(answers.size());
  return {};
}

// The format a question's [format] names: Moodle's own ([moodle]) is HTML
// with its line breaks kept, which here are blanks anyway.
BankTextFormat FormatNamed(std::string_view name) {
  if (name == "html" || name == "moodle") return BankTextFormat::Html;
  if (name == "markdown") return BankTextFormat::Markdown;
  return BankTextFormat::Plain;
}

class GiftReader {
 public:
  explicit GiftReader(Bank& bank) : bank_(bank) {}

  void Read(std::string_view text) {
    BankLines lines(text);
    std::string_view line;
    std::string block;
    std::int64_t start = 0;
    std::int64_t blank = 0;  // a blank line met inside the block's open braces
    while (lines.Next(line) && !Stopping()) {
      std::string_view trimmed = TrimmedLine(line);
      if (trimmed.starts_with("//")) continue;
      if (trimmed.empty()) {
        if (blank == 0 && HasOpenBraces(block)) {
          blank = lines.Number();
          continue;
        }
        if (blank != 0) continue;
        Take(block, start);
        block.clear();
        continue;
      }
      // After a blank line inside the braces, a line that goes on with the
      // answers belongs to them; any other starts the next question.
      if (blank != 0 && !GoesOnWithAnswers(trimmed)) {
        Take(block, start);
        block.clear();
        blank = 0;
      }
      if (blank != 0 && blankInBraces_ == 0) blankInBraces_ = blank;
      if (block.empty()) {
        start = lines.Number();
      } else {
        block += '\n';
      }
      Append(block, trimmed);
      if (blank != 0 && !HasOpenBraces(block)) blank = 0;
    }
    Take(block, start);
  }

 private:
  // Whether the bank is full: the reading stops, said once.
  bool Stopping() {
    if (!bank_.Full()) return false;
    if (!ended_) EndFullBank(bank_);
    ended_ = true;
    return true;
  }

  // A block past the bound is not kept further; its question is refused.
  void Append(std::string& block, std::string_view line) {
    tooLong_ = tooLong_ || block.size() + line.size() > MostBankTextBytes;
    if (!tooLong_) block += line;
  }

  // Whether `block` holds a '{' that no '}' closes yet.
  static bool HasOpenBraces(std::string_view block) {
    std::size_t open = FindUnescaped(block, '{');
    return open != std::string_view::npos &&
           FindUnescaped(block, '}', open + 1) == std::string_view::npos;
  }

  // Whether `line` reads as more of an answer set: an answer, feedback, or its end.
  static bool GoesOnWithAnswers(std::string_view line) {
    return line.starts_with('~') || line.starts_with('=') || line.starts_with('#') ||
           line.starts_with('}');
  }

  void Take(std::string_view block, std::int64_t line) {
    std::int64_t blankInBraces = blankInBraces_;
    blankInBraces_ = 0;
    bool tooLong = tooLong_;
    tooLong_ = false;
    if (Stopping()) return;  // a full bank takes no more
    if ((block.empty() && !tooLong) || block.starts_with("$CATEGORY:")) return;
    ++number_;
    std::string place = "question " + std::to_string(number_) + ", line " + std::to_string(line);
    if (tooLong) {
      bank_.errors.push_back(place + ": " + TooLongBankText());
      return;
    }
    // Moodle ends a question at a blank line, its braces open or not, and
    // makes two broken questions of one.
    if (blankInBraces != 0) {
      bank_.faults.push_back({place, "a blank line at line " + std::to_string(blankInBraces) +
                                         " inside its answers' braces; a question is one block "
                                         "of lines, with no blank line in it"});
      return;
    }
    if (block.starts_with("::")) {
      std::size_t end = block.find("::", 2);
      while (end != std::string_view::npos && block[end - 1] == '\\') {
        end = block.find("::", end + 1);
      }
      if (end == std::string_view::npos) {
        bank_.errors.push_back(place + ": a title with no closing ::");
        return;
      }
      block = TrimmedLine(block.substr(end + 2));
      while (block.starts_with('\n')) block.remove_prefix(1);
    }
    BankTextFormat format = BankTextFormat::Plain;
    if (StartsWithGiftFormat(block)) {
      std::size_t end = block.find(']');
      format = FormatNamed(Lower(block.substr(1, end - 1)));
      block = TrimmedLine(block.substr(end + 1));
    }
    std::size_t open = FindUnescaped(block, '{');
    if (open == std::string_view::npos) {
      bank_.unfit.push_back({place, "is a description, with no answers"});
      return;
    }
    std::size_t close = FindUnescaped(block, '}', open + 1);
    if (close == std::string_view::npos) {
      bank_.errors.push_back(place + ": its answers' { has no closing }");
      return;
    }
    std::string_view body = block.substr(open + 1, close - open - 1);
    TextFindings found;
    std::string text = TextOf(TrimmedLine(block.substr(0, open)), format, found);
    std::string after = TextOf(TrimmedLine(block.substr(close + 1)), format, found);
    if (!after.empty()) text += " _____ " + after;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    Answers(place, std::move(text), body, format, found);
  }

  void Answers(const std::string& place, std::string text, std::string_view body,
               BankTextFormat format, TextFindings& found) {
    std::string shape = ShapeOfSet(body);
    if (!shape.empty()) {
      bank_.unfit.push_back({place, shape});
      return;
    }
    std::vector<GiftAnswer> answers;
    if (Failure why = SplitAnswers(body, answers)) {
      bank_.faults.push_back({place, why.Cause()});
      return;
    }
    // Moodle keeps no answer without a text (a "~" left at the end of a set).
    auto isEmpty = [](const GiftAnswer& answer) { return answer.raw.empty(); };
    auto empty = std::find_if(answers.begin(), answers.end(), isEmpty);
    if (empty != answers.end()) {
      bank_.notes.push_back(place + ": an answer mark with no text (" +
                            std::string(1, empty->mark) + ") passed over, as Moodle does");
      answers.erase(std::remove_if(answers.begin(), answers.end(), isEmpty), answers.end());
    }
    shape = ShapeOfAnswers(answers);
    if (!shape.empty()) {
      bank_.unfit.push_back({place, shape});
      return;
    }
    BankQuestion question{place, std::move(text), {}, 0};
    for (std::size_t at = 0; at < 4; ++at) {
      question.answers[at] = TextOf(answers[at].raw, format, found);
      if (IsRight(answers[at])) question.correct = static_cast<int>(at + 1);
      if (question.answers[at].find('\n') != std::string::npos) {
        bank_.errors.push_back(place + ", answer " + std::to_string(at + 1) +
                               ": holds a \\n line break; an answer is one line");
        return;
      }
    }
    if (TakeFindings(place, found, bank_)) bank_.questions.push_back(std::move(question));
  }

  Bank& bank_;
  std::int64_t number_ = 0;
  std::int64_t blankInBraces_ = 0;  // of the block being read; 0: none
  bool tooLong_ = false;  // the block being read passed the bound, and is not kept further
  bool ended_ = false;    // a full bank's reading has ended
};

}  // namespace

void ReadGiftBank(std::string_view text, Bank& bank) {
  bank = {};
  GiftReader(bank).Read(text);
}

bool StartsWithGiftFormat(std::string_view text) {
  for (std::string_view format : {"[html]", "[moodle]", "[plain]", "[markdown]"}) {
    if (Lower(text.substr(0, format.size())) == format) return true;
  }
  return false;
}

bool LooksLikeGift(std::string_view text) {
  for (std::size_t open = FindUnescaped(text, '{'); open != std::string_view::npos;
       open = FindUnescaped(text, '{', open + 1)) {
    std::size_t close = FindUnescaped(text, '}', open + 1);
    if (close == std::string_view::npos) return false;
    std::string set = Lower(CollapsedBlanks(text.substr(open + 1, close - open - 1)));
    if (set.starts_with('=') || set.starts_with('~') || set == "t" || set == "f" || set == "true" ||
        set == "false") {
      return true;
    }
  }
  return false;
}

std::string GiftEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (Special.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}
