// SPDX-License-Identifier: MIT
#include "tovdump/banks/aiken_reader.h"

#include <optional>
#include <string>
#include <vector>

#include "tovdump/banks/bank_lines.h"
#include "tovdump/text/cut_text.h"

namespace {

// The letter and the text of an option line ("B. Aaron", "B) Aaron").
struct OptionLine {
  char letter;
  std::string_view text;
};

std::optional<OptionLine> AsOptionLine(std::string_view line) {
  if (line.size() < 2 || line[0] < 'A' || line[0] > 'Z') return std::nullopt;
  if (line[1] != '.' && line[1] != ')') return std::nullopt;
  if (line.size() > 2 && line[2] != ' ' && line[2] != '\t') return std::nullopt;
  return OptionLine{line[0], TrimmedLine(line.substr(2))};
}

// What follows "ANSWER:" (in any case), trimmed; none when the line is not one.
std::optional<std::string_view> AsAnswerLine(std::string_view line) {
  constexpr std::string_view Key = "answer:";
  if (line.size() < Key.size()) return std::nullopt;
  for (std::size_t at = 0; at < Key.size(); ++at) {
    char c = line[at];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != Key[at]) return std::nullopt;
  }
  return TrimmedLine(line.substr(Key.size()));
}

// What names the right option in what follows ANSWER:: Moodle reads its
// first letter, so "B.", "B)" and "B) Aaron" name B; a list of letters
// ("B, C") stays whole, to be told as several.
std::string_view AnswerLetters(std::string_view given) {
  auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (given.size() < 2 || !isLetter(given[0]) || isLetter(given[1])) return given;
  bool list = true;
  for (std::size_t at = 0; at < given.size(); ++at) {
    char c = given[at];
    bool letter = isLetter(c) && (at + 1 == given.size() || !isLetter(given[at + 1]));
    list = list && (letter || c == ',' || c == ' ' || c == '\t') &&
           (!letter || at == 0 || !isLetter(given[at - 1]));
  }
  if (list) return given;
  if (given[1] == '.' || given[1] == ')' || given[1] == ' ' || given[1] == '\t') {
    return given.substr(0, 1);
  }
  return given;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsTrueOrFalse(std::string_view text) {
  std::string lower;
  for (char c : text) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower == "true" || lower == "false";
}

// The question being read.
struct OpenQuestion {
  std::int64_t line = 0;  // where it starts; 0: none open
  std::string text;
  std::vector<std::string> options;
};

class AikenReader {
 public:
  explicit AikenReader(Bank& bank) : bank_(bank) {}

  void Read(std::string_view text) {
    BankLines lines(text);
    std::string_view raw;
    while (lines.Next(raw)) {
      Take(TrimmedLine(raw), lines.Number());
      if (bank_.Full()) {
        EndFullBank(bank_);
        return;
      }
    }
    if (open_.line != 0) {
      Fail("the file ends before its ANSWER: line");
    }
    blankAt_ = 0;
  }

 private:
  std::string Place() const {
    return "question " + std::to_string(number_) + ", line " + std::to_string(open_.line);
  }

  // The question open is refused; with `skipRest` the rest of its lines, up
  // to its ANSWER: line or a blank line, are passed over unread. A question
  // refused at its ANSWER: line has no rest: the next line starts the next.
  void Fail(const std::string& why, bool skipRest = true) {
    bank_.errors.push_back(Place() + ": " + why);
    open_ = {};
    skipping_ = skipRest;
  }

  void Open(std::int64_t line) {
    ++number_;
    open_.line = line;
  }

  void Take(std::string_view line, std::int64_t number) {
    std::string at = "line " + std::to_string(number);
    if (skipping_) {
      skipping_ = !line.empty() && !AsAnswerLine(line);
      return;
    }
    // Moodle passes over a blank line within a question, as between its text
    // and its options: only a new question's text after it says that the one
    // open lacks its ANSWER: line.
    if (line.empty()) {
      if (open_.line != 0 && blankAt_ == 0) blankAt_ = number;
      return;
    }
    std::int64_t blankAt = blankAt_;
    blankAt_ = 0;
    bool marker = AsAnswerLine(line) || AsOptionLine(line);
    if (blankAt != 0 && open_.line != 0 && !marker) {
      Fail("a blank line at line " + std::to_string(blankAt) + " before its ANSWER: line", false);
    }
    if (std::optional<std::string_view> given = AsAnswerLine(line)) {
      if (open_.line == 0 || open_.options.empty()) {
        if (open_.line == 0) Open(number);
        Fail("ANSWER: at " + at + " before any option line (A. or A))", false);
        return;
      }
      Answer(*given, at);
      return;
    }
    if (std::optional<OptionLine> option = AsOptionLine(line)) {
      if (open_.line == 0) {
        Open(number);
        Fail("an option line at " + at + " before the question's text");
        return;
      }
      char expected = static_cast<char>('A' + open_.options.size());
      if (option->letter != expected) {
        Fail("option " + std::string(1, option->letter) + " at " + at + ", where " +
             std::string(1, expected) + " comes next");
        return;
      }
      AddOption(*option, at);
      return;
    }
    if (open_.line == 0) {
      Open(number);
    } else if (!open_.options.empty()) {
      Fail(at + " is neither an option (A. or A)) nor the ANSWER: line");
      return;
    } else {
      open_.text += '\n';
    }
    AddText(line, at);
  }

  // A text past the bound refuses its question before it is copied.
  void AddOption(const OptionLine& option, const std::string& at) {
    if (option.text.size() > MostBankTextBytes) {
      Fail("option " + std::string(1, option.letter) + " at " + at + " " + TooLongBankText());
      return;
    }
    open_.options.emplace_back(option.text);
  }

  void AddText(std::string_view line, const std::string& at) {
    if (open_.text.size() + line.size() > MostBankTextBytes) {
      Fail(TooLongBankText() + ", by " + at);
      return;
    }
    open_.text += line;
  }

  void Answer(std::string_view given, const std::string& at) {
    std::size_t count = open_.options.size();
    given = AnswerLetters(given);
    bool several = given.size() > 1 && given.find_first_of(", ") != std::string_view::npos;
    if (given.size() != 1 && !several) {
      Fail("ANSWER: at " + at + " is \"" + CutText(given) + "\", not one option's letter", false);
      return;
    }
    std::size_t right = static_cast<std::size_t>(Upper(given[0]) - 'A');
    if (!several && right >= count) {
      Fail("ANSWER: " + CutText(given) + " at " + at + " names no option", false);
      return;
    }
    std::string shape;
    if (several) {
      shape = "has several right answers";
    } else if (count == 2 && IsTrueOrFalse(open_.options[0]) && IsTrueOrFalse(open_.options[1])) {
      shape = "is a true/false question";
    } else if (count != 4) {
      shape = AnswerCount(count);
    }
    if (!shape.empty()) {
      bank_.unfit.push_back({Place(), shape});
    } else {
      BankQuestion question{Place(), std::move(open_.text), {}, static_cast<int>(right + 1)};
      for (std::size_t answer = 0; answer < 4; ++answer) {
        question.answers[answer] = std::move(open_.options[answer]);
      }
      bank_.questions.push_back(std::move(question));
    }
    open_ = {};
  }

  Bank& bank_;
  OpenQuestion open_;
  std::int64_t number_ = 0;   // of the question open or last read
  bool skipping_ = false;     // the rest of a refused question is passed over
  std::int64_t blankAt_ = 0;  // the blank line met within the question open; 0: none
};

}  // namespace

void ReadAikenBank(std::string_view text, Bank& bank) {
  bank = {};
  AikenReader(bank).Read(text);
}

bool LooksLikeAiken(std::string_view text) {
  bool option = false;
  bool answer = false;
  BankLines lines(text);
  std::string_view line;
  while (lines.Next(line) && !(option && answer)) {
    line = TrimmedLine(line);
    option = option || (AsOptionLine(line) && line.size() > 2);
    answer = answer || AsAnswerLine(line);
  }
  return option && answer;
}

bool ReadsAsAikenMarker(std::string_view line) {
  line = TrimmedLine(line);
  return AsOptionLine(line) || AsAnswerLine(line);
}
