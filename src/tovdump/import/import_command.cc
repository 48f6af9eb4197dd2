// SPDX-License-Identifier: MIT
#include "tovdump/import/import_command.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/system/encoding_conversion.h"
#include "platform/system/terminal_device.h"
#include "tovdump/formats/csv_reader.h"
#include "tovdump/import/bank_import.h"
#include "tovdump/import/answer_balance.h"
#include "tovdump/import/import_notes.h"
#include "tovdump/import/imported_questions.h"
#include "tovdump/import/table_import.h"
#include "tovdump/import/text_import.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/input_and_output.h"
#include "tovdump/text/utf8_text.h"

namespace {

// More than any question bank needs: 32767 questions of seven full fields in
// UTF-8 of three bytes a character are under 40 MiB.
constexpr std::size_t LargestInput = 64 * 1024 * 1024;

struct FormatByName {
  std::string_view extension;
  ImportFormat format;
};

constexpr FormatByName Extensions[] = {{".csv", ImportFormat::Csv},
                                       {".tsv", ImportFormat::Tsv},
                                       {".tab", ImportFormat::Tsv},
                                       {".txt", ImportFormat::Text},
                                       {".gift", ImportFormat::Gift},
                                       {".xml", ImportFormat::Moodle},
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

}  // namespace

int ImportQuestions(const ImportRequest& request) {
  std::optional<ImportFormat> format = FormatOf(request);
  Failure unknownFormat;
  if (!format) {
    unknownFormat = "cannot tell the format from the name; give --format csv, tsv, text, aiken, gift, moodle or "
                    "opentdb";
  }
  InputAndOutput files;
  if (Failure failure =
          OpenInputAndOutput(request.input, request.output, files, std::move(unknownFormat))) {
    return Reported(failure);
  }
  InputFile& input = files.input;
  DumpOutput& output = files.output;
  std::string bytes;
  if (Failure failure = ReadAllInput(input, LargestInput, bytes)) return Reported(failure);
  std::string text;
  if (Failure failure = TextOf(request, bytes, text)) {
    return Reported(std::move(failure).About(input.name));
  }
  // A bank saved as .txt, as platforms save Aiken and GIFT, is told by what it holds.
  if (!request.format && format == ImportFormat::Text) format = TextFormatByContent(text);
  ImportedQuestions questions;
  ImportErrors errors;
  std::vector<std::string> leftOut;
  // Where each question stands, as the operator edits the input.
  QuestionPlaces places;
  if (IsBankFormat(*format)) {
    ImportBank(*format, text, request.skipUnfit, questions, errors, leftOut, places);
  } else if (format == ImportFormat::Text) {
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
    std::vector<CsvRow> rows;
    if (Failure malformed = ReadCsv(text, format == ImportFormat::Csv ? ',' : '\t', rows)) {
      errors.Add(malformed.Cause());
    } else {
      ImportTable(rows, questions, errors, &places.first);
      std::size_t next = 0;
      for (std::int64_t row : places.first) {
        while (next < rows.size() && rows[next].row != row) ++next;
        std::string typed;
        if (next < rows.size()) {
          for (const std::string& cell : rows[next].fields) typed += cell;
        }
        places.typed.push_back(std::move(typed));
      }
    }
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
  Failure failure = output.Write(SourceOfQuestions(questions, toTerminal));
  if (!failure) failure = output.Finish();
  if (failure) return Reported(failure);
  for (const std::string& question : leftOut) Complain(input.name, "left out " + question);
  if (request.shuffleSeed) {
    for (const std::string& line : AnswerBalanceReport(balance)) Complain(input.name, line);
  }
  return DoneStatus;
}
