// SPDX-License-Identifier: MIT
// The readers of workbooks and banks on the worst shapes a file can take,
// each at three sizes, in bytes of input per second: a figure that stays
// level as the size grows is a reading linear in it. An attribute of
// megabytes in a sheet, a cell's text of megabytes, a run of spaces as long
// as a part may hold, Open Trivia DB's questions and its nesting to the
// bound, and a Moodle XML text of megabytes.
#include <benchmark/benchmark.h>

#include <string>

#include "support/stored_zip.h"
#include "tovdump/banks/moodle_reader.h"
#include "tovdump/banks/opentdb_reader.h"
#include "tovdump/workbook/workbook_reader.h"

namespace {

// The default namespace of both the workbook and the worksheet element below, kept in one string
// so that the two parts agree.
const std::string Main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The sheet is reached by a chain of names that must change together: the workbook's r:id "a"
// matches the Relationship's Id, whose Target s.xml is relative to xl/ and so names the part
// xl/s.xml. sheetData goes in unescaped and has to be well-formed XML.
std::string Xlsx(const std::string& sheetData) {
  return StoredZip({
      {"xl/workbook.xml", "<workbook xmlns=\"" + Main +
                              "\" xmlns:r=\"urn:r/relationships\"><sheets>"
                              "<sheet name=\"S\" r:id=\"a\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"a\" Target=\"s.xml\"/></Relationships>"},
      {"xl/s.xml",
       "<worksheet xmlns=\"" + Main + "\"><sheetData>" + sheetData + "</sheetData></worksheet>"},
  });
}

// One part is enough here: the table sits in content.xml itself, with no relationships to follow.
// The rows use the prefixes office, table and text, which are bound on the root element.
std::string Ods(const std::string& rows) {
  return StoredZip({{"content.xml",
                     "<office:document-content"
                     " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                     " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                     " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
                     "<office:body><office:spreadsheet><table:table table:name=\"S\">" +
                         rows +
                         "</table:table></office:spreadsheet></office:body>"
                         "</office:document-content>"}});
}

// The caller builds the input before the timed loop, so only reading it, and making and destroying
// the table, is measured. A failure does not end the benchmark; it is timed like any other result.
void ReadSheet(benchmark::State& state, const std::string& bytes, WorkbookKind kind) {
  for (auto _ : state) {
    SheetTable table;
    Failure failure = ReadWorkbook(bytes, kind, "", WorkbookLimits{}, table);
    benchmark::DoNotOptimize(failure);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The benchmark's argument in units of 2^20 bytes: Arg(4) gives 4194304.
std::size_t Megabytes(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0)) << 20;
}

void XlsxLongAttribute(benchmark::State& state) {
  ReadSheet(state, Xlsx("<row r=\"1\" x=\"" + std::string(Megabytes(state), 'a') + "\"/>"),
            WorkbookKind::Xlsx);
}

void XlsxLongCell(benchmark::State& state) {
  ReadSheet(state,
            Xlsx("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" +
                 std::string(Megabytes(state), 'b') + "</t></is></c></row>"),
            WorkbookKind::Xlsx);
}

// Small input that stands for much text: a row is 141 bytes of XML but yields 60000 spaces and an
// x. Arg(1) asks for 1048576 / 1000 = 1048 bytes, which takes 8 rows, or 480000 spaces. The rate
// counts the XML bytes, not the spaces.
void OdsRunsOfSpaces(benchmark::State& state) {
  std::string rows;
  std::string row =
      "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>"
      "<text:s text:c=\"60000\"/>x</text:p></table:table-cell></table:table-row>";
  while (rows.size() < Megabytes(state) / 1000) rows += row;
  ReadSheet(state, Ods(rows), WorkbookKind::Ods);
}

// Takes the reader as a function pointer so that both bank formats share one loop. Each iteration
// fills a new Bank, so no questions pile up from one to the next.
void ReadBank(benchmark::State& state, const std::string& text,
              void (*read)(std::string_view, Bank&)) {
  for (auto _ : state) {
    Bank bank;
    read(text, bank);
    benchmark::DoNotOptimize(bank.questions.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void OpenTdbQuestions(benchmark::State& state) {
  std::string text = "{\"results\": [";
  const std::string question =
      R"({"type": "multiple", "question": "Who hit 755?", "correct_answer": "Aaron", )"
      R"("incorrect_answers": ["Ruth", "Mays", "Bonds"]},)";
  while (text.size() < Megabytes(state) / 8) text += question;
  // Every question ends in a comma, so the number 1 closes the array as a last element and keeps
  // the JSON valid.
  ReadBank(state, text + "1]}", ReadOpenTdbBank);
}

// The brackets are never closed. If reading stops at a fixed depth, the time stays the same while
// the counted bytes grow, and the rate rises with the size.
void OpenTdbNested(benchmark::State& state) {
  ReadBank(state, std::string(Megabytes(state), '['), ReadOpenTdbBank);
}

void MoodleLongText(benchmark::State& state) {
  ReadBank(state,
           "<quiz><question type=\"multichoice\"><questiontext><text>" +
               std::string(Megabytes(state), 'q') + "</text></questiontext></question></quiz>",
           ReadMoodleBank);
}

void MoodleLongTag(benchmark::State& state) {
  ReadBank(state, "<quiz x=\"" + std::string(Megabytes(state), 'a') + "\"></quiz>", ReadMoodleBank);
}

}  // namespace

// With 15 the attribute and its markup together stay under 16 MiB; 16 would go over.
BENCHMARK(XlsxLongAttribute)->Arg(1)->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(XlsxLongCell)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(OdsRunsOfSpaces)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenTdbQuestions)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenTdbNested)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(MoodleLongText)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(MoodleLongTag)->Arg(1)->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
