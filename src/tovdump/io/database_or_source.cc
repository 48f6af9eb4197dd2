// SPDX-License-Identifier: MIT
#include "tovdump/io/database_or_source.h"

#include <utility>

#include "tovdump/io/held_input.h"
#include "tovdump/io/spreadsheet_input.h"

// Opens the operand, reads its first bytes into opened.start and lets them decide: anything but a
// spreadsheet succeeds, while a spreadsheet fails with the reply's words and command.
Failure OpenDatabaseOrSource(const std::string& operand, bool toListing, DatabaseOrSource& opened) {
  InputFile& input = opened.input;
  if (Failure failure = OpenInputFile(operand, input)) return failure;
  // Must come before the look at the start, which has to put the position back.
  if (input.identity.kind != FileKind::Ordinary) {
    if (Failure failure = HoldPipedInput(input, opened.held)) return failure;
  }
  if (Failure unread = ReadStartOfInput(input, SpreadsheetLookBytes, opened.start)) {
    return unread;
  }
  SpreadsheetFacts spreadsheet = RecogniseSpreadsheet(opened.start);
  if (spreadsheet.kind == SpreadsheetKind::None) return {};
  SpreadsheetReply reply =
      SpreadsheetAnswer(spreadsheet, operand, "a database or a question source", toListing);
  return {input.name, std::move(reply.words), std::move(reply.command)};
}
