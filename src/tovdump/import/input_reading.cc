// SPDX-License-Identifier: MIT
#include "tovdump/import/input_reading.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/encoding_conversion.h"
#include "tovdump/formats/csv_reader.h"
#include "tovdump/formats/csv_separator.h"
#include "tovdump/import/bank_import.h"
#include "tovdump/import/decoded_characters.h"
#include "tovdump/import/table_import.h"
#include "tovdump/import/text_import.h"
#include "tovdump/io/spreadsheet_input.h"
#include "tovdump/records/format_limits.h"
#include "tovdump/text/cp1252_misreading.h"
#include "tovdump/text/utf8_text.h"
#include "tovdump/workbook/cell_reference.h"
#include "tovdump/workbook/workbook_reader.h"

namespace {

// The line and the column (in bytes) of `offset` in `text`, as "line L, column C".
std::string PlaceOf(std::string_view text, std::size_t offset) {
  std::int64_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < offset; ++at) {
    bool end =
        text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'));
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

// The input as UTF-8 text, without a byte-order mark, into `text`.
Failure TextOf(const std::string& given, std::string& bytes, std::string& text) {
  std::string encoding = given;
  // A UTF-16 or UTF-32 mark says the encoding itself.
  const UnicodeMark* mark = encoding.empty() ? UnicodeMarkOf(bytes) : nullptr;
  if (mark != nullptr) {
    encoding = mark->encoding;
    bytes.erase(0, mark->bytes.size());
  }
  if (!encoding.empty()) {
    EncodingConversion converted = ConvertToUtf8(encoding.c_str(), bytes, text, LargestBankText);
    switch (converted.outcome) {
      case EncodingConversion::Done:
        // Only the text is read from here on: the input's bytes are given back.
        bytes = std::string();
        break;
      case EncodingConversion::TooLong:
        return "larger than " + std::to_string(LargestBankText / (1024 * 1024)) +
               " MiB in UTF-8, more than any question bank can hold";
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
  if (std::string_view(text).starts_with(Utf8ByteOrderMark))
    text.erase(0, Utf8ByteOrderMark.size());
  // UTF-16 of ASCII text is UTF-8 too, a NUL before or after every letter.
  if (given.empty() && LooksLikeUtf16(text)) {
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

// The reason against an empty sheet, which names the workbook's others: the
// questions of a workbook whose first sheet is empty are most likely on one.
std::string EmptySheetReason(const SheetTable& table) {
  std::string others;
  for (std::size_t at = 0; at < table.otherSheets.size(); ++at) {
    others += (at == 0 ? "" : ", ") + table.otherSheets[at];
  }
  return "its sheet " + table.sheet + " is empty" +
         (others.empty()
              ? std::string("; the workbook has no other sheet")
              : "; its other sheets are " + others + ": give --sheet NAME to import one of them");
}

// The rows of a sheet through the table's import, the cells that cannot be
// read as their shown texts first (those of the columns imported: a date in
// a column of notes is no one's concern). A row with such a cell is left
// out, so that it is not named again for the cell it lacks. The table's
// cells are moved into the rows, not copied: a sheet of a million cells is
// held once. The table's notes go after `notes`; the answers' order it
// says is returned.
AnswerOrder ImportSheet(SheetTable& table, const TableReading& reading,
                        ImportedQuestions& questions, ImportErrors& errors, QuestionPlaces& places,
                        std::vector<std::string>& notes) {
  if (table.rows.empty() && table.problems.empty()) {
    errors.Add(EmptySheetReason(table));
    return AnswerOrder::Authors;
  }
  const std::vector<std::int64_t>& left = table.rowsWithProblems;
  bool header = !table.rows.empty() && !left.empty() && left.front() == table.rows.front().row;
  if (header || !errors.skipUnfit) {
    for (const std::string& problem : table.problems) errors.Add(problem);
    errors.count += table.problemCount - table.problems.size();
    if (header) return AnswerOrder::Authors;
  } else {
    // Rows of cells that cannot be read are left out like any other that
    // cannot be a record, the header row's aside.
    for (const std::string& problem : table.problems) errors.AddAgainstQuestion(problem);
    if (table.problemCount > table.problems.size()) {
      errors.AddAgainstQuestion("and " +
                                std::to_string(table.problemCount - table.problems.size()) +
                                " more cells that cannot be read as the texts they show");
    }
    errors.questionsLeftOut += left.size();
  }
  std::vector<CsvRow> rows;
  std::size_t next = 0;
  rows.reserve(table.rows.size());
  for (SheetRow& row : table.rows) {
    while (next < left.size() && left[next] < row.row) ++next;
    if (next < left.size() && left[next] == row.row) continue;
    rows.push_back({row.row, row.row, std::move(row.cells)});
  }
  // The table's own reasons, counted apart: the header row is judged on its own.
  ImportErrors tableErrors;
  tableErrors.skipUnfit = errors.skipUnfit;
  TableFound found = ImportTable(rows, questions, tableErrors, TablePlaces::Cells, reading);
  places.first = std::move(found.questions.rows);
  for (std::string& note : found.notes) notes.push_back(std::move(note));
  for (std::string& error : tableErrors.first) errors.Add(std::move(error));
  errors.count += tableErrors.count - tableErrors.first.size();
  for (std::string& reason : tableErrors.leftOut) errors.leftOut.push_back(std::move(reason));
  errors.questionsLeftOut += tableErrors.questionsLeftOut;
  TypedRows(rows, places);
  return found.answerOrder;
}

// The fields of a CSV that hold a quote without starting with one, read as
// spreadsheets read them: the quote a character of the field.
std::string PlainQuotesNote(const CsvReader& reader) {
  std::int64_t count = reader.PlainQuoteFields();
  const std::vector<std::int64_t>& rows = reader.PlainQuoteRows();
  std::string listed;
  for (std::size_t at = 0; at < rows.size(); ++at) {
    listed += (at == 0 ? "" : ", ") + std::to_string(rows[at]);
  }
  bool more = reader.MorePlainQuoteRows();
  return std::to_string(count) + (count == 1 ? " field holds" : " fields hold") +
         " a quote without starting with one (" + (rows.size() == 1 ? "row " : "rows ") + listed +
         (more ? ", ..." : "") +
         "), read as a character of the field, as spreadsheet programs read it";
}

// The questions of a table, its rows read as they come, with each question's
// row and cells into `places`, its notes after `notes`, and the answers'
// order it says. A problem in the table's form anywhere is the
// one reason told, as for a table that could not be read at all: the rest is
// read for its form once the questions are refused or complete.
AnswerOrder ImportCsv(std::string_view text, const CsvSeparator& separator,
                      const TableReading& reading, ImportedQuestions& questions,
                      ImportErrors& errors, QuestionPlaces& places,
                      std::vector<std::string>& notes) {
  CsvReader reader(text, separator.separator, separator.firstLine);
  TableReading keepingCells = reading;
  keepingCells.keepControlBytes = true;
  TableImport table(questions, errors, TablePlaces::RowsAndColumns, std::move(keepingCells));
  CsvField field;
  bool wanted = true;
  while (reader.Next(field)) {
    if (!wanted) continue;
    if (field.first) table.StartRow(field.row, field.line);
    table.AddField(field.text);
    if (field.last) wanted = table.EndRow();
  }
  Failure malformed = reader.Problem();
  if (!malformed) table.Finish();
  TableFound found = table.TakeFound();
  for (std::string& note : found.notes) notes.push_back(std::move(note));
  if (malformed) {
    questions.clear();
    places.first.clear();
    places.typed.clear();
    bool skipUnfit = errors.skipUnfit;
    errors = {};
    errors.skipUnfit = skipUnfit;
    errors.Add(malformed.Cause());
    return found.answerOrder;
  }
  places.first = std::move(found.questions.rows);
  places.typed = std::move(found.questions.cells);
  // In a TSV a quote is an ordinary character by the format's own convention.
  if (separator.separator != '\t' && reader.PlainQuoteFields() != 0) {
    notes.push_back(PlainQuotesNote(reader));
  }
  return found.answerOrder;
}

// The reason against text that is UTF-8 read as Windows-1252 and saved
// again, at `place`, with how to get the text back; `decoded` when the
// import itself read it so, by --encoding.
std::string MisreadingReason(const std::string& place, const Cp1252Misreading& found,
                             bool decoded) {
  std::string text =
      place + ": \"" + found.shown + "\" is " +
      (found.meant == "a byte-order mark" ? found.meant : "\"" + found.meant + "\"") +
      " in UTF-8 read as Windows-1252, each of its bytes made a character; ";
  if (decoded) return text + "the file is UTF-8: import it without --encoding";
  return text +
         "a spreadsheet program that opened a UTF-8 file as Windows-1252 saved it so: import the "
         "file it opened, or open that again choosing UTF-8 (Unicode) as its character set; "
         "iconv -f UTF-8 -t WINDOWS-1252 turns this one back";
}

// Puts a reason first among the errors, so that it is told before those it causes.
void AddFirst(ImportErrors& errors, std::string reason) {
  errors.first.insert(errors.first.begin(), std::move(reason));
  ++errors.count;
}

// The first cell of a sheet that holds UTF-8 read as Windows-1252.
void FindSheetMisreading(const SheetTable& table, ImportErrors& errors) {
  for (const SheetRow& row : table.rows) {
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
      if (std::optional<Cp1252Misreading> found = FindCp1252Misreading(row.cells[column])) {
        AddFirst(errors, MisreadingReason("cell " + CellReference(column, row.row), *found, false));
        return;
      }
    }
  }
}

// The format of a .txt, by what it holds: Excel's "Unicode Text" is a .txt
// in UTF-16 with tabs between the fields; a bank saved as .txt, as platforms
// save Aiken and GIFT, is told by its lines; a table saved as .txt
// (gnumeric's text export) by the look --lint takes at it, its first line a
// header row with ; or , between the cells, which is noted.
ImportFormat FormatOfTxt(std::string_view text, bool unicodeMarked,
                         std::vector<std::string>& notes) {
  if (unicodeMarked || StartsWithTabHeader(text)) return ImportFormat::Tsv;
  ImportFormat format = TextFormatByContent(text);
  if (format != ImportFormat::Text) return format;
  SpreadsheetKind kind = RecogniseSpreadsheet(text.substr(0, SpreadsheetLookBytes)).kind;
  if (kind != SpreadsheetKind::CommaTable && kind != SpreadsheetKind::SemicolonTable) {
    return format;
  }
  notes.push_back(std::string("read as a table: its first line is a header row with ") +
                  (kind == SpreadsheetKind::SemicolonTable ? "';'" : "','") +
                  " between the cells (--format text reads it as the seven-line format)");
  return ImportFormat::Csv;
}

// The questions of the seven-line format, each at its first line, with the
// lines it was typed as.
void ImportSevenLines(std::string_view text, Cp437Replacements* replacing,
                      ImportedQuestions& questions, ImportErrors& errors, QuestionPlaces& places) {
  ImportText(text, questions, errors, replacing, &places.first);
  places.lines = true;
  std::vector<std::string_view> lines = TextLines(text);
  for (std::int64_t first : places.first) {
    std::string typed;
    auto start = static_cast<std::size_t>(first - 1);
    for (std::size_t line = start; line < start + 7 && line < lines.size(); ++line) {
      typed += lines[line];
    }
    places.typed.push_back(std::move(typed));
  }
}

// Room for the questions an input of `size` bytes can hold, and for their
// lines (about as long as the input's text at most), claimed as they come.
void ReserveQuestions(std::size_t size, ImportedQuestions& questions) {
  questions.reserve(std::min(MostImportedQuestions, size / 16 + 1),
                    std::min(LargestBankFields, size));
}

}  // namespace

Failure ReadQuestionsOfInput(std::string& bytes, const InputReading& how, InputAsRead& read) {
  ImportedQuestions& questions = read.questions;
  ImportErrors& errors = read.errors;
  // Where each question stands, as the operator edits the input.
  QuestionPlaces& places = read.places;
  errors.skipUnfit = how.skipUnfit;
  Cp437Replacements* replacing = how.translit ? &read.replacements : nullptr;
  TableReading reading{
      .columns = how.columns, .replacements = replacing, .correctFromZero = how.correctFromZero};
  read.table = true;
  if (how.workbook != WorkbookKind::None) {
    ReserveQuestions(bytes.size(), questions);
    SheetTable table;
    auto columnsRead = [&how](const std::vector<std::string>& header) {
      return ColumnsImported(header, how.columns);
    };
    if (Failure failure =
            ReadWorkbook(bytes, how.workbook, how.sheet, WorkbookLimits{}, table, columnsRead)) {
      return failure;
    }
    AnswerOrder order = ImportSheet(table, reading, questions, errors, places, read.headerNotes);
    FindSheetMisreading(table, errors);
    // A right answer beside wrong ones is read first: its author chose no order.
    if (order == AnswerOrder::RightFirst) read.answerOrder = order;
    return {};
  }
  bool unicodeMarked = UnicodeMarkOf(bytes) != nullptr;
  std::string text;
  if (Failure failure = TextOf(how.encoding, bytes, text)) return failure;
  if (!how.encoding.empty()) read.decoded = DecodedCharacters(text, how.encoding);
  ReserveQuestions(std::max(text.size(), bytes.size()), questions);
  ImportFormat format = how.format;
  if (how.textByContent && format == ImportFormat::Text) {
    format = FormatOfTxt(text, unicodeMarked, read.headerNotes);
  }
  read.table = format == ImportFormat::Csv || format == ImportFormat::Tsv;
  read.lines = format == ImportFormat::Text;
  if (IsBankFormat(format)) {
    ImportBank(
        {.format = format, .replacements = replacing, .opentdbEncoding = how.opentdbEncoding}, text,
        questions, errors, read.headerNotes, places);
    // Open Trivia DB keeps the right answer apart from the wrong ones.
    if (format == ImportFormat::OpenTdb) read.answerOrder = AnswerOrder::RightFirst;
  } else if (format == ImportFormat::Text) {
    ImportSevenLines(text, replacing, questions, errors, places);
  } else {
    CsvSeparator separator = FindCsvSeparator(text, how.separator, format == ImportFormat::Tsv);
    AnswerOrder order = ImportCsv(std::string_view(text).substr(separator.start), separator,
                                  reading, questions, errors, places, read.headerNotes);
    if (order == AnswerOrder::RightFirst) read.answerOrder = order;
  }
  if (std::optional<Cp1252Misreading> found = FindCp1252Misreading(text)) {
    AddFirst(errors, MisreadingReason(PlaceOf(text, found->offset), *found, !how.encoding.empty()));
  }
  return {};
}
