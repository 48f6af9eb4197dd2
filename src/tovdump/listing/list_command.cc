// SPDX-License-Identifier: MIT
#include "tovdump/listing/list_command.h"

#include <memory>

#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/held_input.h"
#include "tovdump/io/input_start.h"
#include "tovdump/io/spreadsheet_input.h"
#include "tovdump/listing/database_rows.h"
#include "tovdump/listing/question_listing.h"
#include "tovdump/listing/source_rows.h"

int ListQuestions(const std::string& operand, bool asStored) {
  InputFile input;
  if (Failure failure = OpenInputFile(operand, input)) return Reported(failure);
  OpenFile held;
  if (input.identity.kind != FileKind::Ordinary) {
    if (Failure failure = HoldPipedInput(input, held)) return Reported(failure);
  }
  std::string start;
  if (Failure failure = ReadStartOfInput(input, SpreadsheetLookBytes, start)) {
    return Reported(failure);
  }
  SpreadsheetFacts spreadsheet = RecogniseSpreadsheet(start);
  if (spreadsheet.kind != SpreadsheetKind::None) {
    return Reported({input.name, SpreadsheetAnswer(spreadsheet, operand,
                                                   "a database or a question source", true)});
  }
  std::unique_ptr<QuestionRows> rows;
  if (StartsAsDatabase(start)) {
    rows = std::make_unique<DatabaseRows>(input);
  } else {
    rows = std::make_unique<SourceRows>(input);
  }
  DumpOutput report;
  report.OpenReport();
  std::string text;
  Failure stopped = rows->Deliver([&](const ListedQuestion& question) {
    text.clear();
    if (question.place > 1) text += "\n";
    if (asStored) {
      AppendStoredQuestion(question, text);
    } else {
      AppendReadableQuestion(question, text);
    }
    report.Gather(text);
  });
  if (Failure unwritten = report.Finish()) return Reported(unwritten);
  if (stopped) return Reported(std::move(stopped).About(input.name));
  return DoneStatus;
}
