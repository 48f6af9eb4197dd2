// SPDX-License-Identifier: MIT
#include "tovdump/import/import_command.h"

#include <unistd.h>

#include <string>

#include "platform/system/terminal_device.h"
#include "tovdump/import/answer_balance.h"
#include "tovdump/import/import_notes.h"
#include "tovdump/import/imported_questions.h"
#include "tovdump/import/input_questions.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/input_and_output.h"
#include "tovdump/records/format_limits.h"
#include "tovdump/workbook/workbook_kind.h"

namespace {

struct FormatByName {
  std::string_view extension;
  ImportFormat format;
};

constexpr FormatByName Extensions[] = {
    {".csv", ImportFormat::Csv},     {".tsv", ImportFormat::Tsv},   {".tab", ImportFormat::Tsv},
    {".txt", ImportFormat::Text},    {".gift", ImportFormat::Gift}, {".xml", ImportFormat::Moodle},
    {".json", ImportFormat::OpenTdb}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<ImportFormat> FormatOf(const ImportRequest& request) {
  if (request.format) return request.format;
  std::string name = Lower(request.input);
  for (const FormatByName& known : Extensions) {
    if (name.ends_with(known.extension)) return known.format;
  }
  return std::nullopt;
}

// The kind of workbook the input is: as --format says, else as its content
// shows (an .xlsx saved under a .csv name is still one); a name that says
// workbook for a content that is none is left to the reader to refuse.
WorkbookKind WorkbookOf(const ImportRequest& request, std::string_view bytes) {
  if (request.format) {
    switch (*request.format) {
      case ImportFormat::Xlsx:
        return WorkbookKind::Xlsx;
      case ImportFormat::Ods:
        return WorkbookKind::Ods;
      case ImportFormat::Xls:
        return WorkbookKind::Xls;
      case ImportFormat::Csv:
      case ImportFormat::Tsv:
      case ImportFormat::Text:
      case ImportFormat::Aiken:
      case ImportFormat::Gift:
      case ImportFormat::Moodle:
      case ImportFormat::OpenTdb:
        return WorkbookKind::None;
    }
  }
  WorkbookKind kind = WorkbookKindOfContent(bytes);
  return kind != WorkbookKind::None ? kind : WorkbookKindOfName(request.input);
}

}  // namespace

namespace {

// What the request asks that the input cannot give: a format it cannot be
// told in, a sheet of what is no workbook, an encoding of a workbook.
Failure RefusalOfRequest(const ImportRequest& request, const InputFile& input,
                         WorkbookKind workbook, const std::optional<ImportFormat>& format) {
  if (workbook == WorkbookKind::None && !format) {
    return {input.name,
            "cannot tell the format from the name or the content; give --format csv, "
            "tsv, text, xlsx, ods, aiken, gift, moodle or opentdb"};
  }
  if (workbook == WorkbookKind::None && !request.sheet.empty()) {
    return {input.name, "is not a workbook, so it has no sheets; --sheet is for .xlsx and .ods"};
  }
  if (workbook != WorkbookKind::None && !request.encoding.empty()) {
    return {input.name,
            "is a workbook, whose texts carry their own encoding; --encoding is for "
            "CSV, TSV and text"};
  }
  return {};
}

// Every reason against the input, and that nothing was written. An input
// that holds no question is refused too: an empty source would have the
// next run put an empty database in place of the good one.
bool RefusedInput(const InputFile& input, QuestionsOfInput& read) {
  ImportErrors& errors = read.errors;
  if (errors.Empty() && read.questions.empty()) {
    errors.Add(read.table   ? "no questions: no row below the header row holds one"
               : read.lines ? "no questions: the file holds no line; each question is 7 lines"
                            : "no questions: the bank holds none that the import takes");
  }
  if (errors.Empty()) return false;
  for (const std::string& error : errors.first) Complain(input.name, error);
  if (errors.count > errors.first.size()) {
    Complain(input.name, "and " + std::to_string(errors.count - errors.first.size()) + " more");
  }
  if (!read.decoded.empty()) Complain(input.name, read.decoded);
  Complain(input.name, "nothing written");
  return true;
}

// The notes, which keep nothing out: the source is written with them.
void SayNotes(const InputFile& input, QuestionsOfInput& read) {
  std::vector<std::string> notes = std::move(read.headerNotes);
  for (std::string& note : ImportNotes(read.questions, read.places)) {
    notes.push_back(std::move(note));
  }
  for (std::size_t at = 0; at < notes.size() && at < ImportErrors::Kept; ++at) {
    Complain(input.name, notes[at]);
  }
  if (notes.size() > ImportErrors::Kept) {
    Complain(input.name,
             "and " + std::to_string(notes.size() - ImportErrors::Kept) + " more notes");
  }
}

// The source in blocks, so that it is never made whole beside the output.
Failure WriteSource(const ImportedQuestions& questions, bool toTerminal, DumpOutput& output) {
  Failure failure;
  std::string block;
  for (std::size_t at = 0; at < questions.size() && !failure; ++at) {
    AppendSourceOfQuestion(questions, at, toTerminal, block);
    if (block.size() < 64 * 1024) continue;
    failure = output.Write(block);
    block.clear();
  }
  if (!failure) failure = output.Write(block);
  if (!failure) failure = output.Finish();
  return failure;
}

// What was done on the way, said once the source is written.
void SayWhatWasDone(const ImportRequest& request, const InputFile& input,
                    const QuestionsOfInput& read, const AnswerBalance& balance) {
  for (const std::string& question : read.leftOut) Complain(input.name, "left out " + question);
  for (const std::string& line : read.replacements.Report()) Complain(input.name, line);
  if (request.shuffleSeed) {
    for (const std::string& line : AnswerBalanceReport(balance)) Complain(input.name, line);
  }
  if (!read.decoded.empty()) Complain(input.name, read.decoded);
}

}  // namespace

int ImportQuestions(const ImportRequest& request) {
  InputAndOutput files;
  if (Failure failure = OpenInputAndOutput(request.input, request.output, files)) {
    return Reported(failure);
  }
  InputFile& input = files.input;
  std::string bytes;
  if (Failure failure = ReadAllInput(input, LargestBankText, bytes)) return Reported(failure);
  // A workbook is told by its content before its name; the other formats by their names.
  WorkbookKind workbook = WorkbookOf(request, bytes);
  std::optional<ImportFormat> format;
  if (workbook == WorkbookKind::None) format = FormatOf(request);
  if (Failure refusal = RefusalOfRequest(request, input, workbook, format)) {
    return Reported(refusal);
  }
  InputReading how{.workbook = workbook,
                   .format = format.value_or(ImportFormat::Csv),
                   .encoding = request.encoding,
                   .sheet = request.sheet,
                   .textByContent = !request.format,
                   .skipUnfit = request.skipUnfit,
                   .opentdbEncoding = request.opentdbEncoding,
                   .columns = request.columns,
                   .translit = request.translit,
                   .separator = request.separator};
  QuestionsOfInput read;
  if (Failure failure = ReadQuestionsOfInput(bytes, how, read)) {
    return Reported(std::move(failure).About(input.name));
  }
  if (RefusedInput(input, read)) return FailedStatus;
  SayNotes(input, read);
  AnswerBalance balance;
  if (request.shuffleSeed) balance = BalanceAnswers(read.questions, *request.shuffleSeed);
  // On a terminal a person reads the source: its text, not its bytes.
  bool toTerminal =
      (request.output.empty() || request.output == "-") && IsTerminalDevice(STDOUT_FILENO);
  if (Failure failure = WriteSource(read.questions, toTerminal, files.output)) {
    return Reported(failure);
  }
  SayWhatWasDone(request, input, read, balance);
  return DoneStatus;
}
