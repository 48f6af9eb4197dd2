// SPDX-License-Identifier: MIT
#include "tovdump/import/import_command.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/system/encoding_conversion.h"
#include "platform/system/terminal_device.h"
#include "tovdump/formats/csv_reader.h"
#include "tovdump/formats/csv_separator.h"
#include "tovdump/import/bank_import.h"
#include "tovdump/import/answer_balance.h"
#include "tovdump/import/decoded_characters.h"
#include "tovdump/import/import_notes.h"
#include "tovdump/import/imported_questions.h"
#include "tovdump/import/table_import.h"
#include "tovdump/import/text_import.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/input_and_output.h"
#include "tovdump/records/format_limits.h"
#include "tovdump/text/utf8_text.h"
#include "tovdump/workbook/workbook_reader.h"

namespace {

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

// The encodings a file that is not UTF-8 is likely in, by the programs that
// write them. NUL bytes among the text are the mark of UTF-16.
bool LooksLikeUtf16(std::string_view bytes) {
  std::size_t nuls = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
  return nuls > 0 && nuls * 4 >= bytes.size();
}

std::string LikelyEncodings(std::string_view bytes) {
  if (LooksLikeUtf16(bytes)) {
    return "its NUL bytes among the text are those of UTF-16, as Excel's \"Unicode Text\" "
           "writes it: give --encoding UTF-16 (or UTF-16LE, UTF-16BE)";
  }
  return "give the file's encoding with --encoding: CP1252 for Excel on Windows, MACINTOSH for "
         "older Excel on a Mac, UTF-16 for Excel's \"Unicode Text\" (then check the line of "
         "characters it decoded)";
}

// The input as UTF-8 text, without a byte-order mark, into `text`.
struct UnicodeMark {
  std::string_view bytes;
  const char* encoding;
};

// The byte-order marks of the Unicode forms spreadsheets write (Excel's
// "Unicode Text" is UTF-16LE), the longer first: UTF-32LE's starts as UTF-16LE's.
const UnicodeMark UnicodeMarks[] = {
    {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE"},
    {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE"},
    {std::string_view("\xFF\xFE", 2), "UTF-16LE"},
    {std::string_view("\xFE\xFF", 2), "UTF-16BE"},
};

const UnicodeMark* UnicodeMarkOf(std::string_view bytes) {
  for (const UnicodeMark& mark : UnicodeMarks) {
    if (bytes.starts_with(mark.bytes)) return &mark;
  }
  return nullptr;
}

Failure TextOf(const ImportRequest& request, std::string& bytes, std::string& text) {
  std::string encoding = request.encoding;
  // A UTF-16 or UTF-32 mark says the encoding itself.
  const UnicodeMark* mark = encoding.empty() ? UnicodeMarkOf(bytes) : nullptr;
  if (mark != nullptr) {
    encoding = mark->encoding;
    bytes.erase(0, mark->bytes.size());
  }
  if (!encoding.empty()) {
    EncodingConversion converted = ConvertToUtf8(encoding.c_str(), bytes, text);
    switch (converted.outcome) {
      case EncodingConversion::Done:
        break;
      case EncodingConversion::UnknownEncoding:
        return "the system has no converter from '" + encoding +
               "' (iconv -l lists the encodings it knows)";
      case EncodingConversion::InvalidInput:
      case EncodingConversion::CutShort:
        return PlaceOf(bytes, converted.offset) + ": not text in " + encoding +
               (mark != nullptr ? ", as its byte-order mark says" : "");
    }
  } else {
    text = std::move(bytes);
  }
  if (std::string_view(text).starts_with(Utf8ByteOrderMark)) text.erase(0, Utf8ByteOrderMark.size());
  // UTF-16 of ASCII text is UTF-8 too, a NUL before or after every letter.
  if (request.encoding.empty() && LooksLikeUtf16(text)) {
    return PlaceOf(text, text.find('\0')) + ": not UTF-8 text; " + LikelyEncodings(text);
  }
  std::size_t bad = FirstNonUtf8Byte(text);
  if (bad != std::string::npos) {
    return PlaceOf(text, bad) + ": bytes that are not UTF-8; " + LikelyEncodings(text);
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

// What the operator typed in each row a question came from, in its order.
void TypedRows(const std::vector<CsvRow>& rows, QuestionPlaces& places) {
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

// The rows of a sheet through the table's import, the cells that cannot be
// read as their shown texts first (those of the columns imported: a date in
// a column of notes is no one's concern). A row with such a cell is left
// out, so that it is not named again for the cell it lacks.
void ImportSheet(const SheetTable& table, const TableReading& reading,
                 ImportedQuestions& questions, ImportErrors& errors, QuestionPlaces& places) {
  for (const std::string& problem : table.problems) errors.Add(problem);
  errors.count += table.problemCount - table.problems.size();
  const std::vector<std::int64_t>& left = table.rowsWithProblems;
  if (!table.rows.empty() && !left.empty() && left.front() == table.rows.front().row) return;
  std::vector<CsvRow> rows;
  std::size_t next = 0;
  for (const SheetRow& row : table.rows) {
    while (next < left.size() && left[next] < row.row) ++next;
    if (next < left.size() && left[next] == row.row) continue;
    rows.push_back({row.row, row.row, row.cells});
  }
  // The table's own reasons, counted apart: the header row is judged on its own.
  ImportErrors tableErrors;
  ImportTable(rows, questions, tableErrors, &places.first, TablePlaces::Cells, reading);
  for (std::string& error : tableErrors.first) errors.Add(std::move(error));
  errors.count += tableErrors.count - tableErrors.first.size();
  TypedRows(rows, places);
}

// The questions of a table, its rows read as they come, with each question's
// row and cells into `places`. A problem in the table's form anywhere is the
// one reason told, as for a table that could not be read at all: the rest is
// read for its form once the questions are refused or complete.
void ImportCsv(std::string_view text, const CsvSeparator& separator, const TableReading& reading,
               ImportedQuestions& questions, ImportErrors& errors, QuestionPlaces& places) {
  CsvReader reader(text, separator.separator, separator.firstLine);
  TableImport table(questions, errors, &places.first, &places.typed, TablePlaces::RowsAndColumns,
                    reading);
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
  InputAndOutput files;
  if (Failure failure = OpenInputAndOutput(request.input, request.output, files)) {
    return Reported(failure);
  }
  InputFile& input = files.input;
  DumpOutput& output = files.output;
  std::string bytes;
  if (Failure failure = ReadAllInput(input, LargestBankText, bytes)) return Reported(failure);
  // A workbook is told by its content before its name; the other formats by their names.
  WorkbookKind workbook = WorkbookOf(request, bytes);
  std::optional<ImportFormat> format;
  if (workbook == WorkbookKind::None) format = FormatOf(request);
  if (workbook == WorkbookKind::None && !format) {
    return Reported({input.name,
                     "cannot tell the format from the name or the content; give --format csv, "
                     "tsv, text, xlsx, ods, aiken, gift, moodle or opentdb"});
  }
  if (workbook == WorkbookKind::None && !request.sheet.empty()) {
    return Reported(
        {input.name, "is not a workbook, so it has no sheets; --sheet is for .xlsx and .ods"});
  }
  if (workbook != WorkbookKind::None && !request.encoding.empty()) {
    return Reported({input.name,
                     "is a workbook, whose texts carry their own encoding; --encoding is for "
                     "CSV, TSV and text"});
  }
  std::string text;
  bool unicodeMarked = UnicodeMarkOf(bytes) != nullptr;
  if (workbook == WorkbookKind::None) {
    if (Failure failure = TextOf(request, bytes, text)) {
      return Reported(std::move(failure).About(input.name));
    }
  }
  // Excel's "Unicode Text" is a .txt in UTF-16 with tabs between the fields;
  // a bank saved as .txt, as platforms save Aiken and GIFT, is told by what it holds.
  if (!request.format && format == ImportFormat::Text) {
    format = unicodeMarked || StartsWithTabHeader(text) ? ImportFormat::Tsv
                                                        : TextFormatByContent(text);
  }
  ImportedQuestions questions;
  // Room for the questions the text can hold, claimed as they come.
  questions.reserve(std::min(MostImportedQuestions, std::max(text.size(), bytes.size()) / 16 + 1));
  ImportErrors errors;
  std::vector<std::string> leftOut;
  // Where each question stands, as the operator edits the input.
  QuestionPlaces places;
  // What the import notes of the table's header (a title row skipped).
  std::vector<std::string> headerNotes;
  Cp437Replacements replacements;
  Cp437Replacements* replacing = request.translit ? &replacements : nullptr;
  if (workbook != WorkbookKind::None) {
    SheetTable table;
    auto columnsRead = [&request](const std::vector<std::string>& header) {
      return ColumnsImported(header, request.columns);
    };
    if (Failure failure =
            ReadWorkbook(bytes, workbook, request.sheet, WorkbookLimits{}, table, columnsRead)) {
      return Reported(std::move(failure).About(input.name));
    }
    ImportSheet(table, {request.columns, replacing, &headerNotes}, questions, errors, places);
  } else if (IsBankFormat(*format)) {
    ImportBank(*format, text, request.skipUnfit, questions, errors, leftOut, places);
  } else if (format == ImportFormat::Text) {
    ImportText(text, questions, errors, replacing);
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
    CsvSeparator separator =
        FindCsvSeparator(text, request.separator, format == ImportFormat::Tsv);
    ImportCsv(std::string_view(text).substr(separator.start), separator,
              {request.columns, replacing, &headerNotes}, questions, errors, places);
  }
  // An empty source would have the next run put an empty database in place
  // of the good one.
  if (errors.Empty() && questions.empty()) {
    bool table = workbook != WorkbookKind::None || format == ImportFormat::Csv ||
                 format == ImportFormat::Tsv;
    errors.Add(table ? "no questions: no row below the header row holds one"
               : format == ImportFormat::Text
                   ? "no questions: the file holds no line; each question is 7 lines"
                   : "no questions: the bank holds none that the import takes");
  }
  if (!errors.Empty()) {
    for (const std::string& error : errors.first) Complain(input.name, error);
    if (errors.count > errors.first.size()) {
      Complain(input.name, "and " + std::to_string(errors.count - errors.first.size()) + " more");
    }
    if (!request.encoding.empty()) Complain(input.name, DecodedCharacters(text, request.encoding));
    Complain(input.name, "nothing written");
    return FailedStatus;
  }
  // Notes keep nothing out: the source is written with them.
  std::vector<std::string> notes = std::move(headerNotes);
  for (std::string& note : ImportNotes(questions, places)) notes.push_back(std::move(note));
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
  for (const std::string& line : replacements.Report()) Complain(input.name, line);
  for (const std::string& question : leftOut) Complain(input.name, "left out " + question);
  if (request.shuffleSeed) {
    for (const std::string& line : AnswerBalanceReport(balance)) Complain(input.name, line);
  }
  if (!request.encoding.empty()) Complain(input.name, DecodedCharacters(text, request.encoding));
  return DoneStatus;
}
