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
  }

 private:
  std::string Place() const {
    return "question " + std::to_string(number_) + ", line " + std::to_string(open_.line);
  }

  // The question open is refused; with `skipRest` the rest of its lines, up
  // to its ANSWER: line or a blank line, are passed over unread.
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
    if (line.empty()) {
      if (open_.line != 0) Fail("a blank line at " + at + " before its ANSWER: line", false);
      return;
    }
    if (std::optional<std::string_view> given = AsAnswerLine(line)) {
      if (open_.line == 0 || open_.options.empty()) {
        if (open_.line == 0) Open(number);
        Fail("ANSWER: at " + at + " before any option line (A. or A))");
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
      if (option->text.size() > MostBankTextBytes) {
        Fail("option " + std::string(1, option->letter) + " at " + at + " " + TooLongBankText());
        return;
      }
      open_.options.emplace_back(option->text);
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
    if (open_.text.size() + line.size() > MostBankTextBytes) {
      Fail(TooLongBankText() + ", by " + at);
      return;
    }
    open_.text += line;
  }

  void Answer(std::string_view given, const std::string& at) {
    std::size_t count = open_.options.size();
    bool several = given.size() > 1 && given.find_first_of(", ") != std::string_view::npos;
    if (given.size() != 1 && !several) {
      Fail("ANSWER: at " + at + " is \"" + CutText(given) + "\", not one option's letter");
      return;
    }
    std::size_t right = static_cast<std::size_t>(Upper(given[0]) - 'A');
    if (!several && right >= count) {
      Fail("ANSWER: " + CutText(given) + " at " + at + " names no option");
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
  std::int64_t number_ = 0;  // of the question open or last read
  bool skipping_ = false;    // the rest of a refused question is passed over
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
