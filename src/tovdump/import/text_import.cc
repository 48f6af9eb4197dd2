// SPDX-License-Identifier: MIT
#include "tovdump/import/text_import.h"

#include <array>

#include "tovdump/records/record_fields.h"

namespace {

// Cuts the text into lines and takes them seven at a time, place choosing both the kind a line is
// checked against and the field of group it fills. A failed line spoils its question, yet the
// lines after it are still checked, so their errors are told too. Only a question whose seven
// lines all passed is added.
constexpr std::array<const FieldKind*, 7> LineKinds{
    &QuestionLineKind, &QuestionLineKind, &AnswerKind,       &AnswerKind,
    &AnswerKind,       &AnswerKind,       &CorrectAnswerKind};

}  // namespace

void ImportText(std::string_view text, ImportedQuestions& questions, ImportErrors& errors,
                Cp437Replacements* replacements, std::vector<std::int64_t>* firstLines) {
  questions.clear();
  QuestionGroup group;
  std::size_t place = 0;
  std::int64_t number = 0;
  bool fine = true;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = FindLineBreak(text.substr(at));
    end = end == std::string_view::npos ? text.size() : at + end;
    std::string_view line = text.substr(at, end - at);
    // CR LF is passed over as one break. A break at the very end leaves nothing to read, so it
    // starts no empty line.
    at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    ++number;
    auto question = static_cast<std::size_t>((number - 1) / 7 + 1);
    if (place == 0 && question > MostImportedQuestions) {
      errors.Add("line " + std::to_string(number) +
                 ": question 32768 starts here; a database holds at most 32767");
      return;
    }
    if (Failure why = MakeField(line, *LineKinds[place], group[place], replacements)) {
      errors.AddAgainstQuestion("line " + std::to_string(number) + " (" +
                                std::string(RecordTextFields[place].name) + " of question " +
                                std::to_string(question) + "): " + why.Cause());
      fine = false;
    }
    if (++place < group.size()) continue;
    if (fine) {
      questions.push_back(group);
      if (firstLines != nullptr) firstLines->push_back(number - 6);
    } else {
      errors.QuestionLeftOut();
    }
    fine = true;
    place = 0;
  }
  // After 10 lines, place is 3 and the question is 9 / 7 + 1 = 2.
  if (place != 0) {
    errors.Add("line " + std::to_string(number) + ": the file ends after " + std::to_string(place) +
               " of the 7 lines of question " + std::to_string((number - 1) / 7 + 1) +
               "; each question is 7 lines");
  }
}
