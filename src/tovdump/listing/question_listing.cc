// SPDX-License-Identifier: MIT
#include "tovdump/listing/question_listing.h"

#include <array>
#include <string_view>

#include "tovdump/records/record_fields.h"
#include "tovdump/text/cp437_text.h"

namespace {

constexpr std::array<char, 4> AnswerLetters{'A', 'B', 'C', 'D'};
// The longest cut shown in full; a longer one shows its start and its length.
constexpr std::size_t ShownCut = 30;

std::string_view Field(const ListedQuestion& question, std::size_t place) {
  return FieldBytes(question.record, RecordTextFields[place]);
}

// The answer the correct answer names, 0 to 3, or -1 when it names none.
int CorrectPlace(const ListedQuestion& question) {
  char correct = Field(question, 6)[0];
  return correct >= '1' && correct <= '4' ? correct - '1' : -1;
}

std::string Heading(const ListedQuestion& question) {
  std::string heading = "Question " + std::to_string(StoredNumber(question.record));
  if (!question.origin.empty()) heading += " (" + question.origin + ")";
  return heading + "\n";
}

// What the correct answer says when it names none of the four.
std::string StrayCorrect(const ListedQuestion& question) {
  char correct = Field(question, 6)[0];
  if (correct == ' ') return "  the correct answer is empty: it names none of A to D\n";
  return "  the correct answer is \"" + Cp437AsShown(std::string_view(&correct, 1)) +
         "\": it names none of A to D\n";
}

// The part of a written line that its field does not keep, after the closing
// bar; nothing when only blanks are lost.
std::string CutMark(const ListedQuestion& question, std::size_t place) {
  if (!question.written) return {};
  std::string_view line = (*question.written)[place];
  std::size_t width = RecordTextFields[place].width;
  if (line.size() <= width || line.find_first_not_of(' ', width) == std::string_view::npos) {
    return {};
  }
  std::string_view lost = line.substr(width);
  if (lost.size() <= ShownCut) return " cut off: \"" + Cp437AsShown(lost) + "\"";
  return " cut off: " + std::to_string(lost.size()) + " bytes, \"" +
         Cp437AsShown(lost.substr(0, ShownCut)) + "...\"";
}

std::string Barred(const ListedQuestion& question, std::size_t place) {
  return "|" + Cp437AsShown(Field(question, place)) + "|" + CutMark(question, place) + "\n";
}

}  // namespace

void AppendReadableQuestion(const ListedQuestion& question, std::string& out) {
  out += Heading(question);
  for (std::size_t place = 0; place < 2; ++place) {
    std::string_view text = SignificantBytes(Field(question, place));
    if (!text.empty()) out += "  " + Cp437AsShown(text) + "\n";
  }
  int correct = CorrectPlace(question);
  for (std::size_t answer = 0; answer < AnswerLetters.size(); ++answer) {
    out += static_cast<int>(answer) == correct ? "  * " : "    ";
    out += AnswerLetters[answer];
    std::string_view text = SignificantBytes(Field(question, 2 + answer));
    if (!text.empty()) out += "  " + Cp437AsShown(text);
    out += "\n";
  }
  if (correct < 0) out += StrayCorrect(question);
}

void AppendStoredQuestion(const ListedQuestion& question, std::string& out) {
  out += Heading(question);
  out += "      " + Barred(question, 0);
  out += "      " + Barred(question, 1);
  int correct = CorrectPlace(question);
  for (std::size_t answer = 0; answer < AnswerLetters.size(); ++answer) {
    out += static_cast<int>(answer) == correct ? "  * " : "    ";
    out += AnswerLetters[answer];
    out += " " + Barred(question, 2 + answer);
  }
  out += "  correct " + Barred(question, 6);
}
