// SPDX-License-Identifier: MIT
// Arbitrary bytes as what tovdump --import reads: a CSV table, a TSV table,
// the seven-line text and each platform's bank, checked against what must always hold: no crash,
// every question's fields within their widths and free of bytes a source line
// cannot carry, the source seven CR LF lines a question; and every byte
// string without a NUL turned into UTF-8 and back is itself again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/formats/csv_reader.h"
#include "tovdump/import/bank_import.h"
#include "tovdump/import/cp437_replacements.h"
#include "tovdump/import/imported_questions.h"
#include "tovdump/import/table_import.h"
#include "tovdump/import/text_import.h"
#include "tovdump/records/record_fields.h"
#include "tovdump/records/source_line.h"
#include "tovdump/text/cp437_text.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

void CheckQuestions(const ImportedQuestions& questions) {
  for (std::size_t at = 0; at < questions.size(); ++at) {
    for (std::size_t place = 0; place < ImportedQuestions::Lines; ++place) {
      std::string_view line = questions.Line(at, place);
      Require(line.size() <= RecordTextFields[place].width);
      std::string_view why;
      Require(FirstUnwritableByte(line, why) == std::string_view::npos);
    }
  }
  std::string source = SourceOfQuestions(questions);
  std::size_t lineEnds = 0;
  for (std::size_t at = source.find("\r\n"); at != std::string::npos;
       at = source.find("\r\n", at + 2)) {
    ++lineEnds;
  }
  Require(lineEnds >= questions.size() * 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (char separator : {',', '\t'}) {
    std::vector<CsvRow> rows;
    if (Failure problem = ReadCsv(text, separator, rows)) {
      Require(problem.Cause().rfind("line ", 0) == 0);
      continue;
    }
    ImportedQuestions questions;
    ImportErrors errors;
    ImportTable(rows, questions, errors);
    if (errors.Empty()) CheckQuestions(questions);
  }
  ImportedQuestions questions;
  ImportErrors errors;
  ImportText(text, questions, errors);
  if (errors.Empty()) CheckQuestions(questions);
  for (ImportFormat bank :
       {ImportFormat::Aiken, ImportFormat::Gift, ImportFormat::Moodle, ImportFormat::OpenTdb}) {
    // Every question that cannot be a record left out, and --translit's
    // replacements made: what is taken is still a source's fields.
    ImportErrors bankErrors;
    bankErrors.skipUnfit = true;
    std::vector<std::string> notes;
    QuestionPlaces places;
    Cp437Replacements replacements;
    ImportBank({.format = bank, .replacements = &replacements}, text, questions, bankErrors, notes,
               places);
    if (bankErrors.Empty()) CheckQuestions(questions);
  }

  if (text.find('\0') == std::string_view::npos) {
    std::string back;
    Require(!Utf8ToCp437(Cp437ToUtf8(text), back));
    Require(back == text);
  }
  return 0;
}
