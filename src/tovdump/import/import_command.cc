// SPDX-License-Identifier: MIT
#include "tovdump/import/import_command.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/system/encoding_conversion.h"
#include "platform/system/terminal_device.h"
#include "tovdump/formats/csv_reader.h"
#include "tovdump/import/answer_balance.h"
#include "tovdump/import/import_notes.h"
#include "tovdump/import/imported_questions.h"
#include "tovdump/import/table_import.h"
#include "tovdump/import/text_import.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/input_and_output.h"
#include "tovdump/records/format_limits.h"
#include "tovdump/text/utf8_text.h"

namespace {

struct FormatByName {
  std::string_view extension;
  ImportFormat format;
};

constexpr FormatByName Extensions[] = {{".csv", ImportFormat::Csv},
                                       {".tsv", ImportFormat::Tsv},
                                       {".tab", ImportFormat::Tsv},
                                       {".txt", ImportFormat::Text}};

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

// The line and the column (in bytes) of `offset` in `text`, as "line L, column C".
std::string PlaceOf(std::string_view text, std::size_t offset) {
  std::int64_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < offset; ++at) {
    bool end = text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'));
    if (end) {
      ++line;
      lineStart = at + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The input as UTF-8 text, without a byte-order mark, into `text`.
Failure TextOf(const ImportRequest& request, std::string& bytes, std::string& text) {
  if (!request.encoding.empty()) {
    EncodingConversion converted = ConvertToUtf8(request.encoding.c_str(), bytes, text);
    switch (converted.outcome) {
      case EncodingConversion::Done:
        break;
      case EncodingConversion::UnknownEncoding:
        return "the system has no converter from '" + request.encoding +
               "' (iconv -l lists the encodings it knows)";
      case EncodingConversion::InvalidInput:
      case EncodingConversion::CutShort:
        return PlaceOf(bytes, converted.offset) + ": not text in " + request.encoding;
    }
  } else {
    text = std::move(bytes);
  }
  if (std::string_view(text).starts_with(Utf8ByteOrderMark)) text.erase(0, Utf8ByteOrderMark.size());
  std::size_t bad = FirstNonUtf8Byte(text);
  if (bad != std::string::npos) {
    return PlaceOf(text, bad) + ": bytes that are not UTF-8; give the file's encoding with "
                                "--encoding, e.g. --encoding CP1252";
  }
  return {};
}

// The lines of a text, ended by CR LF, LF or a lone CR, as the text import reads them.
std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

// The questions of a table, its rows read as they come, with each question's
// row and cells into `places`. A problem in the table's form anywhere is the
// one reason told, as for a table that could not be read at all: the rest is
// read for its form once the questions are refused or complete.
void ImportCsv(std::string_view text, char separator, ImportedQuestions& questions,
               ImportErrors& errors, QuestionPlaces& places) {
  CsvReader reader(text, separator);
  TableImport table(questions, errors, &places.first, &places.typed);
  CsvField field;
  bool wanted = true;
  while (reader.Next(field)) {
    if (!wanted) continue;
    if (field.first) table.StartRow(field.row, field.line);
    table.AddField(field.text);
    if (field.last) wanted = table.EndRow();
  }
  if (Failure malformed = reader.Problem()) {
    questions.clear();
    places.first.clear();
    places.typed.clear();
    errors = {};
    errors.Add(malformed.Cause());
    return;
  }
  table.Finish();
}

}  // namespace

int ImportQuestions(const ImportRequest& request) {
  std::optional<ImportFormat> format = FormatOf(request);
  Failure unknownFormat;
  if (!format) {
    unknownFormat = "cannot tell the format from the name; give --format csv, tsv or text";
  }
  InputAndOutput files;
  if (Failure failure =
          OpenInputAndOutput(request.input, request.output, files, std::move(unknownFormat))) {
    return Reported(failure);
  }
  InputFile& input = files.input;
  DumpOutput& output = files.output;
  std::string bytes;
  if (Failure failure = ReadAllInput(input, LargestBankText, bytes)) return Reported(failure);
  std::string text;
  if (Failure failure = TextOf(request, bytes, text)) {
    return Reported(std::move(failure).About(input.name));
  }
  ImportedQuestions questions;
  // Room for the questions the text can hold, claimed as they come.
  questions.reserve(std::min(MostImportedQuestions, text.size() / 16 + 1));
  ImportErrors errors;
  // Where each question stands, as the operator edits the input.
  QuestionPlaces places;
  if (format == ImportFormat::Text) {
    ImportText(text, questions, errors);
    places.lines = true;
    std::vector<std::string_view> lines = TextLines(text);
    for (std::size_t at = 0; at < questions.size(); ++at) {
      places.first.push_back(static_cast<std::int64_t>(at * 7 + 1));
      std::string typed;
      for (std::size_t line = at * 7; line < at * 7 + 7 && line < lines.size(); ++line) {
        typed += lines[line];
      }
      places.typed.push_back(std::move(typed));
    }
  } else {
    ImportCsv(text, format == ImportFormat::Csv ? ',' : '\t', questions, errors, places);
  }
  if (!errors.Empty()) {
    for (const std::string& error : errors.first) Complain(input.name, error);
    if (errors.count > errors.first.size()) {
      Complain(input.name, "and " + std::to_string(errors.count - errors.first.size()) + " more");
    }
    Complain(input.name, "nothing written");
    return FailedStatus;
  }
  // Notes keep nothing out: the source is written with them.
  std::vector<std::string> notes = ImportNotes(questions, places);
  for (std::size_t at = 0; at < notes.size() && at < ImportErrors::Kept; ++at) {
    Complain(input.name, notes[at]);
  }
  if (notes.size() > ImportErrors::Kept) {
    Complain(input.name, "and " + std::to_string(notes.size() - ImportErrors::Kept) + " more notes");
  }
  AnswerBalance balance;
  if (request.shuffleSeed) balance = BalanceAnswers(questions, *request.shuffleSeed);
  // On a terminal a person reads the source: its text, not its bytes.
  bool toTerminal = (request.output.empty() || request.output == "-") &&
                    IsTerminalDevice(STDOUT_FILENO);
  // The source in blocks, so that it is never made whole beside the output.
  Failure failure;
  std::string block;
  for (std::size_t at = 0; at < questions.size() && !failure; ++at) {
    AppendSourceOfQuestion(questions[at], toTerminal, block);
    if (block.size() < 64 * 1024) continue;
    failure = output.Write(block);
    block.clear();
  }
  if (!failure) failure = output.Write(block);
  if (!failure) failure = output.Finish();
  if (failure) return Reported(failure);
  if (request.shuffleSeed) {
    for (const std::string& line : AnswerBalanceReport(balance)) Complain(input.name, line);
  }
  return DoneStatus;
}
