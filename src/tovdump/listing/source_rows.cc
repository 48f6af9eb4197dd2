// SPDX-License-Identifier: MIT
#include "tovdump/listing/source_rows.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "files/question_record.h"
#include "platform/base/error_messages.h"
#include "platform/base/error_numbers.h"
#include "tovdump/io/source_lines.h"
#include "tovdump/text/editor_lines.h"

namespace {

constexpr std::int64_t GroupLines = 7;
constexpr std::uint64_t MostQuestions = 32767;

// The lines left over after the last whole question, `rest` of them from
// line `first` to line `last`.
std::string LeftOverText(std::int64_t rest, std::int64_t first, std::int64_t last) {
  std::string which =
      rest == 1 ? "line " + std::to_string(first) + " makes"
                : "lines " + std::to_string(first) + " to " + std::to_string(last) + " make";
  return which +
         " no whole question, so the compiler refuses the source (tovdump --lint tells "
         "more)";
}

}  // namespace

Failure SourceRows::Deliver(const QuestionSink& each) {
  FileResult copy = DuplicateFile(input_.fd);
  if (copy.Failed()) return std::strerror(copy.error);
  std::int64_t lines = 0;
  std::uint64_t questions = 0;
  std::int64_t stoppedAt = 0;  // the first line of question 32768, where the compiler stops
  // Where the operator finds each line: as an editor counts lines, which end
  // at an LF or a lone CR too.
  std::int64_t editorLine = 1;       // the next line's
  std::int64_t firstEditorLine = 1;  // the first line of the question being read
  QuestionGroup group;
  ListedQuestion question;
  Expected<SourceEnd> end =
      ReadSourceLines(OpenFile(static_cast<int>(copy.value)), [&](std::string& line) {
        std::size_t place = static_cast<std::size_t>(lines++ % GroupLines);
        if (place == 0) firstEditorLine = editorLine;
        editorLine += EditorLineEndsWithin(line) + 1;
        group[place] = std::move(line);
        if (place + 1 < group.size() || stoppedAt != 0) return;
        if (questions == MostQuestions) {
          stoppedAt = firstEditorLine;
          return;
        }
        QuestionRecord record;
        FillQuestionRecord(static_cast<std::int16_t>(++questions), group, record);
        question.place = questions;
        question.record.assign(reinterpret_cast<const char*>(&record), sizeof record);
        question.origin = "line " + std::to_string(firstEditorLine);
        question.written = group;
        each(question);
      });
  if (!end) return end.TakeFailure();
  if (*end == SourceEnd::LineTooLong) {
    return "line " + std::to_string(editorLine) +
           " is 32767 bytes or longer; the compiler stops there with \"" +
           std::string(ErrorMessage(IllegalFunctionCall)) + "\" (tovdump --lint tells more)";
  }
  if (stoppedAt != 0) {
    return "question 32768 starts at line " + std::to_string(stoppedAt) +
           "; the compiler stops there with \"" + std::string(ErrorMessage(BadRecordNumber)) + "\"";
  }
  if (lines % GroupLines != 0) {
    return LeftOverText(lines % GroupLines, firstEditorLine, editorLine - 1);
  }
  return {};
}
