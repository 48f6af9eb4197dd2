// SPDX-License-Identifier: MIT
#include "tovdump/lint/lint_questions.h"

#include "files/question_record.h"
#include "tovdump/records/record_fields.h"
#include "tovdump/text/cp437_text.h"

namespace {

// Checks each question in the form its record stores, so text lost to a cut cannot tell two fields
// apart. Note fills a record from the group, compares its fields and appends findings; seen_
// carries the question texts from call to call. Findings hold the compiler's line numbers and a
// "line #" mark, which WithOtherLine later replaces with the number the report shows.
constexpr std::size_t ExcerptLength = 40;
constexpr std::string_view OtherLineMark = "line #";

std::string Quoted(std::string_view bytes) {
  // Cut before the conversion, so the limit counts stored bytes and no converted character is
  // split.
  std::string text = Cp437AsShown(bytes.substr(0, ExcerptLength));
  return "\"" + text + (bytes.size() > ExcerptLength ? "...\"" : "\"");
}

}  // namespace

std::string WithOtherLine(const std::string& text, std::int64_t otherLine) {
  // Only the first mark is replaced. Note puts it ahead of the quoted text, so a question that
  // itself contains "line #" is left alone.
  std::size_t at = text.find(OtherLineMark);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + "line " + std::to_string(otherLine) +
         text.substr(at + OtherLineMark.size());
}

void QuestionChecks::Note(std::int64_t question, std::int64_t firstLine, const QuestionGroup& group,
                          std::vector<QuestionFinding>& findings) {
  QuestionRecord record;
  FillQuestionRecord(static_cast<std::int16_t>(question), group, record);
  std::string_view bytes(reinterpret_cast<const char*>(&record), sizeof record);
  auto stored = [&](std::size_t place) {
    return SignificantBytes(FieldBytes(bytes, RecordTextFields[place]));
  };
  std::string number = std::to_string(question);

  std::string text = std::string(FieldBytes(bytes, RecordTextFields[0])) +
                     std::string(FieldBytes(bytes, RecordTextFields[1]));
  // An existing entry stays as it is, so if questions 4, 9 and 12 are alike, both 9 and 12 are
  // reported as repeating 4.
  auto [earlier, fresh] = seen_.try_emplace(text, question, firstLine);
  if (!fresh) {
    findings.push_back({QuestionFinding::Repeated, firstLine, earlier->second.second,
                        "question " + number + " repeats question " +
                            std::to_string(earlier->second.first) + " (line #) word for word: " +
                            Quoted(std::string(stored(0)) + " " + std::string(stored(1)))});
  }
  for (std::size_t answer = 2; answer < 6; ++answer) {
    std::int64_t line = firstLine + static_cast<std::int64_t>(answer);
    std::string name = std::string(RecordTextFields[answer].name) + " of question " + number;
    if (stored(answer).empty()) {
      findings.push_back({QuestionFinding::EmptyAnswer, line, 0, name + " is empty"});
      // Skipping the comparison keeps two empty answers from also being reported as equal.
      continue;
    }
    for (std::size_t before = 2; before < answer; ++before) {
      if (stored(before) != stored(answer)) continue;
      findings.push_back({QuestionFinding::EqualAnswer, line,
                          firstLine + static_cast<std::int64_t>(before),
                          name + " is the same as " + std::string(RecordTextFields[before].name) +
                              " (line #): " + Quoted(stored(answer))});
      // One finding per answer is enough: with three equal answers, the second and third each name
      // the first.
      break;
    }
  }
  // Only the first stored byte is judged, so a longer seventh line beginning with 1 to 4 passes
  // here.
  char correct = record.correctAnswer[0];
  if (correct < '1' || correct > '4') {
    findings.push_back({QuestionFinding::CorrectNotOneToFour, firstLine + 6, 0,
                        "correct answer of question " + number + " is " +
                            (correct == ' ' ? std::string("empty") : Quoted({&correct, 1})) +
                            ", not 1 to 4"});
  }
}
