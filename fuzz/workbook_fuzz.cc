// SPDX-License-Identifier: MIT
// Arbitrary bytes as the XML of a workbook's sheet, of its shared texts and
// styles (.xlsx), and of an OpenDocument spreadsheet's content (.ods), in
// small stored archives, checked against what must always hold: no crash,
// and a table within its bounds, its rows in order, each holding text and
// none past the last column read, every problem counted.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/stored_zip.h"
#include "tovdump/workbook/workbook_reader.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

void Check(const std::string& bytes, WorkbookKind kind, const WorkbookLimits& limits) {
  SheetTable table;
  Failure failure = ReadWorkbook(bytes, kind, "", limits, table);
  if (failure) return;
  Require(table.rows.size() <= limits.rows);
  Require(table.problemCount >= table.problems.size());
  std::size_t cells = 0;
  std::int64_t last = 0;
  for (const SheetRow& row : table.rows) {
    Require(row.row > last);
    last = row.row;
    Require(!row.cells.empty() && !row.cells.back().empty());
    Require(row.cells.size() <= limits.columns);
    for (const std::string& cell : row.cells) cells += cell.empty() ? 0 : 1;
  }
  Require(cells <= limits.cells);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string xml(reinterpret_cast<const char*>(data), size);
  WorkbookLimits limits;
  limits.partBytes = 1 << 20;
  limits.rows = 50;
  limits.columns = 20;
  limits.cells = 200;
  const std::string workbook =
      "<workbook xmlns:r=\"urn:r/relationships\"><sheets>"
      "<sheet name=\"S\" r:id=\"a\"/></sheets></workbook>";
  const std::string relations =
      "<Relationships><Relationship Id=\"a\" Target=\"s.xml\"/></Relationships>";
  const std::string sheet =
      "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
      "<c r=\"B1\" s=\"1\"><v>2</v></c></row></sheetData></worksheet>";
  // The input as each part in turn, the others fixed.
  Check(StoredZip({{"xl/workbook.xml", workbook},
                   {"xl/_rels/workbook.xml.rels", relations},
                   {"xl/s.xml", xml}}),
        WorkbookKind::Xlsx, limits);
  Check(StoredZip({{"xl/workbook.xml", workbook},
                   {"xl/_rels/workbook.xml.rels", relations},
                   {"xl/sharedStrings.xml", xml},
                   {"xl/styles.xml", xml},
                   {"xl/s.xml", sheet}}),
        WorkbookKind::Xlsx, limits);
  Check(StoredZip({{"content.xml", xml}}), WorkbookKind::Ods, limits);
  // And as a whole archive.
  Check(xml, WorkbookKind::Xlsx, limits);
  return 0;
}
