// SPDX-License-Identifier: MIT
#include "tovdump/listing/list_command.h"

#include <memory>

#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/input_start.h"
#include "tovdump/io/spreadsheet_input.h"
#include "tovdump/listing/database_rows.h"
#include "tovdump/listing/listing_input.h"
#include "tovdump/listing/question_listing.h"
#include "tovdump/listing/source_rows.h"

int ListQuestions(const std::string& operand, bool asStored) {
  InputFile input;
  std::string failure = OpenInputFile(operand, input);
  OpenFile held;
  if (failure.empty() && input.identity.kind != FileKind::Ordinary) {
    failure = HoldPipedInput(input, held);
  }
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  std::string start;
  failure = ReadStartOfInput(input, SpreadsheetLookBytes, start);
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  SpreadsheetFacts spreadsheet = RecogniseSpreadsheet(start);
  if (spreadsheet.kind != SpreadsheetKind::None) {
    Complain(input.name,
             SpreadsheetAnswer(spreadsheet, operand, "a database or a question source", true));
    return FailedStatus;
  }
  std::unique_ptr<QuestionRows> rows;
  if (StartsAsDatabase(start)) {
    rows = std::make_unique<DatabaseRows>(input);
  } else {
    rows = std::make_unique<SourceRows>(input);
  }
  DumpOutput report;
  report.OpenReport();
  ListedQuestion question;
  std::string text;
  while (rows->Next(question)) {
    text.clear();
    if (question.place > 1) text += "\n";
    if (asStored) {
      AppendStoredQuestion(question, text);
    } else {
      AppendReadableQuestion(question, text);
    }
    failure = report.Write(text);
    if (!failure.empty()) break;
  }
  if (failure.empty()) failure = report.Finish();
  if (!failure.empty()) {
    Complain(report.Name(), failure);
    return FailedStatus;
  }
  if (!rows->Trouble().empty()) {
    Complain(input.name, rows->Trouble());
    return FailedStatus;
  }
  return DoneStatus;
}
