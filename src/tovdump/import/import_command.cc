// SPDX-License-Identifier: MIT
#include "tovdump/import/import_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/system/encoding_conversion.h"
#include "tovdump/formats/csv_reader.h"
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

// The questions of a table, its rows read as they come. A problem in the
// table's form anywhere is the one reason told, as for a table that could
// not be read at all: the rest is read for its form once the questions are
// refused or complete.
void ImportCsv(std::string_view text, char separator, ImportedQuestions& questions,
               ImportErrors& errors) {
  CsvReader reader(text, separator);
  TableImport table(questions, errors);
  CsvField field;
  bool wanted = true;
  while (reader.Next(field)) {
    if (!wanted) continue;
    if (field.first) table.StartRow(field.row, field.line);
    table.AddField(field.text);
    if (field.last) wanted = table.EndRow();
  }
  if (Failure malformed = reader.Problem()) {
    questions.Clear();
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
  questions.Reserve(std::min(text.size(), LargestBankFields));
  ImportErrors errors;
  if (format == ImportFormat::Text) {
    ImportText(text, questions, errors);
  } else {
    ImportCsv(text, format == ImportFormat::Csv ? ',' : '\t', questions, errors);
  }
  if (!errors.Empty()) {
    for (const std::string& error : errors.first) Complain(input.name, error);
    if (errors.count > errors.first.size()) {
      Complain(input.name, "and " + std::to_string(errors.count - errors.first.size()) + " more");
    }
    Complain(input.name, "nothing written");
    return FailedStatus;
  }
  // The source in blocks, so that it is never made whole beside the output.
  Failure failure;
  std::string block;
  for (std::size_t index = 0; index < questions.Size() && !failure; ++index) {
    AppendSourceOfQuestion(questions[index], block);
    if (block.size() < 64 * 1024) continue;
    failure = output.Write(block);
    block.clear();
  }
  if (!failure) failure = output.Write(block);
  if (!failure) failure = output.Finish();
  if (failure) return Reported(failure);
  return DoneStatus;
}
