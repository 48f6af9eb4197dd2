// SPDX-License-Identifier: MIT
// The workbook reader on small workbooks built around one cell: each kind of
// cell of both formats as the text it shows, or the reason it has none; the
// bounds that keep a zip bomb or a sheet of endless rows from the memory;
// the kinds told apart by content.
#include "tovdump/workbook/workbook_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/stored_zip.h"

namespace {

// Cell styles 0 to 9 and the formats they show numbers in.
const std::string Styles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts><numFmt numFmtId=\"164\" formatCode=\"General\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.00\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"[$&#8364;-407] #,##0.00\"/></numFmts>"
    "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"  // not a cell's style
    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"9\"/>"
    "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"49\"/>"
    "<xf numFmtId=\"2\"/><xf numFmtId=\"22\"/><xf numFmtId=\"10\"/></cellXfs></styleSheet>";

// A cell with t="s" holds a position in this list, counted from 0, so the positions here are 0 to
// 3 and a cell asking for 4 is one past the end. Entry 1 is split into runs to be joined, with a
// phonetic guide to be left out. In entry 2, _x000D_ is a carriage return and _x005F_ an
// underscore; that underscore must not be taken with the x0041_ after it as a new escape, so the
// text ends in _x0041_ and not in A. Entry 3 has its escape as the very last characters.
const std::string SharedStrings =
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>plain</t></si>"
    "<si><r><t>Mont</t></r><r><rPr><b/></rPr><t>r\xC3\xA9"
    "al</t></r>"
    "<rPh sb=\"0\" eb=\"1\"><t>guide</t></rPh></si>"
    "<si><t xml:space=\"preserve\">a_x000D_b _x005F_x0041_</t></si>"
    "<si><t>end_x0041_</t></si></sst>";

// An .xlsx of two sheets, "First" holding `sheetData` and "Other" one cell.
std::string Xlsx(const std::string& sheetData, const std::string& styles = Styles) {
  // Both arguments go into the parts as they are, without escaping, so a caller passes sound XML:
  // whole row elements for the sheet.
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string relations =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // The sheet numbered 1 has the relationship rId2, so its part is found only through r:id and the
  // relationships, not through sheetId. One sheet's target is relative to xl/ and the other's
  // starts at the archive's root with a slash; PicksTheSheetNamed reads the second, the other
  // tests the first. The text of "Other" stands in B3, behind a blank A.
  return StoredZip({
      {"xl/workbook.xml",
       "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relations +
           "\"><sheets><sheet name=\"First\" sheetId=\"1\" r:id=\"rId2\"/>"
           "<sheet name=\"Other\" sheetId=\"2\" r:id=\"rId3\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId2\" Type=\"" +
           relations +
           "/worksheet\" "
           "Target=\"worksheets/sheet1.xml\"/>"
           "<Relationship Id=\"rId3\" Type=\"" +
           relations +
           "/worksheet\" "
           "Target=\"/xl/worksheets/other.xml\"/>"
           "<Relationship Id=\"rId4\" Type=\"" +
           relations +
           "/sharedStrings\" "
           "Target=\"sharedStrings.xml\"/>"
           "<Relationship Id=\"rId5\" Type=\"" +
           relations +
           "/styles\" Target=\"styles.xml\"/>"
           "</Relationships>"},
      {"xl/sharedStrings.xml", SharedStrings},
      {"xl/styles.xml", styles},
      {"xl/worksheets/sheet1.xml",
       "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetData + "</sheetData></worksheet>"},
      {"xl/worksheets/other.xml", "<worksheet xmlns=\"" + main +
                                      "\"><sheetData><row r=\"3\"><c r=\"B3\" t=\"inlineStr\">"
                                      "<is><t>other</t></is></c></row></sheetData></worksheet>"},
  });
}

// A workbook of tests/fixtures/workbooks, made by a real program.
std::string Fixture(const std::string& name) {
  // Binary mode keeps the archive's bytes as they are on every platform. A file that cannot be
  // opened gives an empty string rather than an error, so a missing fixture shows up only in what
  // the reader then says of it.
  std::ifstream in(std::string(TOVCOMP_FIXTURES) + "/workbooks/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The string begins with a blank because Ods appends it straight to the element's name. Each
// prefix used in the rows has to be declared here: dc is for the creator of a comment, and calcext
// for the value type by which LibreOffice marks an error.
const std::string OdsNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\"";

// An .ods of two tables, "First" holding `rows` and "Other" one cell.
std::string Ods(const std::string& rows) {
  // The rows go in unescaped, as whole table-row elements. The cell of "Other" is the second of
  // its row, after a blank one, so it reads as an empty text and then "other", the same cells as
  // the .xlsx gives although the row numbers differ (1 here, 3 there).
  return StoredZip({
      {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
      {"content.xml",
       "<office:document-content" + OdsNamespaces +
           "><office:body><office:spreadsheet><table:table table:name=\"First\">" + rows +
           "</table:table><table:table table:name=\"Other\"><table:table-row>"
           "<table:table-cell/><table:table-cell office:value-type=\"string\">"
           "<text:p>other</text:p></table:table-cell></table:table-row></table:table>"
           "</office:spreadsheet></office:body></office:document-content>"},
  });
}

// OpenDocument cells carry no reference; their place follows from their order. The first cell
// passed is therefore A1 when this row is the first of the sheet, which the cases rely on when
// they expect "cell A1".
std::string OdsCell(const std::string& cell) {
  return "<table:table-row>" + cell + "</table:table-row>";
}

// A case is one lone cell in A1, and shown decides which half of the test applies: a text means
// one row and no problem, null means no row and one problem.
struct CellCase {
  const char* why;
  WorkbookKind kind;
  std::string sheet;  // the sheet's data (.xlsx) or rows (.ods)
  const char* shown;  // the text of A1; null when it is refused
  // The start of the problem, up to the reason and the value quoted with it, or an empty string
  // when the cell is shown. The advice that ends a problem is checked apart from it.
  const char* problem;
};

// The kind does two jobs in the tests: it is passed to ReadWorkbook, and it chooses whether Xlsx
// or Ods wraps the sheet's text. The loops treat whatever is not X as Ods.
constexpr WorkbookKind X = WorkbookKind::Xlsx;
constexpr WorkbookKind O = WorkbookKind::Ods;

// It begins with a comma because it follows the reason and the quoted value, as in "cell A1: a
// percentage (holds 0.5), whose shown text ...". It must match the reader's wording to the letter.
const std::string Remedy =
    ", whose shown text the import cannot reproduce exactly; format the column as Text and type "
    "the cell again as it should read";

// The s attribute counts the entries of cellXfs from 0: s="1" is format 14, a date, s="3" is 164,
// defined as General, s="6" is 49, Text. Were the entry of cellStyleXfs counted too, each would
// shift by one, and a plain number with style 0 would turn into a date. Problems quote what the
// file offers: the stored value for .xlsx ("holds 0.5"), the paragraph's text for .ods ("shown as
// 50%"). A format matters to numbers alone, so the inline text 007 keeps its zeros under a date
// style.
const CellCase Cells[] = {
    // Texts.
    {"a shared text", X, "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", "plain", ""},
    {"a text's runs joined, its phonetic guide left out", X,
     "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>",
     "Montr\xC3\xA9"
     "al",
     ""},
    {"the escapes of characters XML cannot carry", X,
     "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row>", "a\rb _x0041_", ""},
    {"an escape that ends the cell", X, "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>",
     "endA", ""},
    {"an inline text, in a format of its own: a text stays a text", X,
     "<row r=\"1\"><c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>007</t></is></c></row>", "007", ""},
    {"a formula's text", X, "<row r=\"1\"><c r=\"A1\" t=\"str\"><f>A2</f><v>hi</v></c></row>", "hi",
     ""},
    {"a truth value", X, "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c></row>", "TRUE", ""},
    // Numbers.
    {"a number in General", X, "<row r=\"1\"><c r=\"A1\"><v>1974</v></c></row>", "1974", ""},
    {"float noise is not shown", X,
     "<row r=\"1\"><c r=\"A1\" t=\"n\"><v>0.30000000000000004</v></c></row>", "0.3", ""},
    {"General as the workbook defines it", X,
     "<row r=\"1\"><c r=\"A1\" s=\"3\"><v>3.5</v></c></row>", "3.5", ""},
    {"a number in a Text column", X, "<row r=\"1\"><c r=\"A1\" s=\"6\"><v>2130</v></c></row>",
     "2130", ""},
    {"a formula's saved number", X, "<row r=\"1\"><c r=\"A1\"><f>2+2</f><v>4</v></c></row>", "4",
     ""},
    // Refused, each with its reason.
    {"a date", X, "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45000</v></c></row>", nullptr,
     "cell A1: a date or time"},
    {"a percentage", X, "<row r=\"1\"><c r=\"A1\" s=\"2\"><v>0.5</v></c></row>", nullptr,
     "cell A1: a percentage (holds 0.5)"},
    {"a percentage with decimals (built-in format 10)", X,
     "<row r=\"1\"><c r=\"A1\" s=\"9\"><v>0.25</v></c></row>", nullptr,
     "cell A1: a percentage (holds 0.25)"},
    {"a date with its time (built-in format 22)", X,
     "<row r=\"1\"><c r=\"A1\" s=\"8\"><v>45000.5</v></c></row>", nullptr,
     "cell A1: a date or time"},
    {"decimals of a format's own", X, "<row r=\"1\"><c r=\"A1\" s=\"4\"><v>3.5</v></c></row>",
     nullptr, "cell A1: a number in a format other than General (holds 3.5)"},
    {"a built-in format of decimals", X, "<row r=\"1\"><c r=\"A1\" s=\"7\"><v>1</v></c></row>",
     nullptr, "cell A1: a number in a format other than General (holds 1)"},
    {"money", X, "<row r=\"1\"><c r=\"A1\" s=\"5\"><v>9.99</v></c></row>", nullptr,
     "cell A1: an amount of money (holds 9.99)"},
    {"a number too long to show whole", X,
     "<row r=\"1\"><c r=\"A1\"><v>9780316040000</v></c></row>", nullptr,
     "cell A1: a number longer than General shows whole (holds 9780316040000)"},
    {"a formula with no saved value", X, "<row r=\"1\"><c r=\"A1\"><f>NOW()</f></c></row>", nullptr,
     "cell A1: a formula saved without its value"},
    {"a formula with an empty value, as openpyxl writes one", X,
     "<row r=\"1\"><c r=\"A1\"><f>1+1</f><v></v></c></row>", nullptr,
     "cell A1: a formula saved without its value"},
    {"an error", X, "<row r=\"1\"><c r=\"A1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c></row>", nullptr,
     "cell A1: an error value (#DIV/0!)"},
    {"a date stored as a date", X, "<row r=\"1\"><c r=\"A1\" t=\"d\"><v>1846-06-19</v></c></row>",
     nullptr, "cell A1: a date or time (holds 1846-06-19)"},
    {"a shared text the workbook lacks", X, "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row>",
     nullptr, "cell A1: refers to shared text 9, which the workbook lacks"},
    {"the shared text one past the last", X, "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>4</v></c></row>",
     nullptr, "cell A1: refers to shared text 4, which the workbook lacks"},

    // The same for OpenDocument.
    {"spaces, a tab and a span in a paragraph; a comment left out", O,
     OdsCell("<table:table-cell office:value-type=\"string\"><office:annotation><text:p>note"
             "</text:p></office:annotation><text:p>a<text:s text:c=\"3\"/>b<text:tab/>"
             "<text:span>c</text:span></text:p></table:table-cell>"),
     "a   b\tc", ""},
    {"a comment inside the paragraph left out", O,
     OdsCell("<table:table-cell office:value-type=\"string\"><text:p>before<office:annotation>"
             "<dc:creator>me</dc:creator><text:p>note</text:p></office:annotation> after</text:p>"
             "</table:table-cell>"),
     "before after", ""},
    {"paragraphs and a line break", O,
     OdsCell("<table:table-cell office:value-type=\"string\"><text:p>one</text:p>"
             "<text:p>two<text:line-break/>three</text:p></table:table-cell>"),
     "one\ntwo\nthree", ""},
    {"a number in General", O,
     OdsCell("<table:table-cell office:value-type=\"float\" office:value=\"3.5\">"
             "<text:p>3.5</text:p></table:table-cell>"),
     "3.5", ""},
    {"a formula's text", O,
     OdsCell("<table:table-cell table:formula=\"of:=[.B1]\" office:value-type=\"string\" "
             "office:string-value=\"hi\"><text:p>hi</text:p></table:table-cell>"),
     "hi", ""},
    {"a truth value", O,
     OdsCell("<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"false\">"
             "<text:p>FALSE</text:p></table:table-cell>"),
     "FALSE", ""},
    {"a number shown otherwise than General", O,
     OdsCell("<table:table-cell office:value-type=\"float\" office:value=\"1974\">"
             "<text:p>1,974</text:p></table:table-cell>"),
     nullptr, "cell A1: a number in a format other than General (shown as 1,974)"},
    {"a percentage", O,
     OdsCell("<table:table-cell office:value-type=\"percentage\" office:value=\"0.5\">"
             "<text:p>50%</text:p></table:table-cell>"),
     nullptr, "cell A1: a percentage (shown as 50%)"},
    {"money", O,
     OdsCell("<table:table-cell office:value-type=\"currency\" office:value=\"2\">"
             "<text:p>2,00 \xE2\x82\xAC</text:p></table:table-cell>"),
     nullptr, "cell A1: an amount of money (shown as 2,00 \xE2\x82\xAC)"},
    {"a time", O,
     OdsCell("<table:table-cell office:value-type=\"time\" office:time-value=\"PT12H\">"
             "<text:p>12:00:00</text:p></table:table-cell>"),
     nullptr, "cell A1: a date or time (shown as 12:00:00)"},
    {"an error, told by LibreOffice's own value type", O,
     OdsCell("<table:table-cell table:formula=\"of:=1/0\" office:value-type=\"float\" "
             "office:value=\"0\" calcext:value-type=\"error\"><text:p>#DIV/0!</text:p>"
             "</table:table-cell>"),
     nullptr, "cell A1: an error value (shown as #DIV/0!)"},
    {"a formula with no saved value", O, OdsCell("<table:table-cell table:formula=\"of:=NOW()\"/>"),
     nullptr, "cell A1: a formula saved without its value"},
};

// A cell that cannot be shown is no failure of the reading: the Cause is empty for every case
// here, and the refusal is told in the table's problems instead.
TEST(ReadWorkbook, GivesEachCellsShownTextOrWhyNot) {
  for (const CellCase& c : Cells) {
    SCOPED_TRACE(c.why);
    std::string bytes = c.kind == X ? Xlsx(c.sheet) : Ods(c.sheet);
    SheetTable table;
    // An empty sheet name takes the first sheet. No function choosing columns is passed, so a
    // problem in whichever column is reported. The loop stops on a failure, since the checks below
    // need a table that was filled.
    ASSERT_EQ(ReadWorkbook(bytes, c.kind, "", WorkbookLimits{}, table).Cause(), "");
    EXPECT_EQ(table.sheet, "First");
    if (c.shown != nullptr) {
      // Compared with an empty list, not by size, so that a failing case prints the problems
      // themselves.
      EXPECT_EQ(table.problems, std::vector<std::string>{});
      // This must be an ASSERT, as the next lines index the first row.
      ASSERT_EQ(table.rows.size(), 1u);
      EXPECT_EQ(table.rows[0].row, 1);
      // The whole list is compared, so a blank cell added after A1 would fail as well.
      EXPECT_EQ(table.rows[0].cells, std::vector<std::string>{c.shown});
    } else {
      // The refused cell was the only one, and a row left with nothing in it is not listed.
      EXPECT_EQ(table.rows.size(), 0u);
      ASSERT_EQ(table.problems.size(), 1u);
      std::string problem = table.problems[0];
      // Only the start is compared here, because the advice that follows depends on the kind of
      // problem and is checked below.
      EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
      // A formula's value is saved by a spreadsheet program, not typed as Text.
      if (std::string_view(c.problem).find("formula") != std::string_view::npos) {
        // The word is looked for in the expected problem, not in the cell. The cell holding 1/0
        // has a formula, but its problem is "an error value", so it goes on to the advice for
        // typed cells; just the formulas saved without a value get this one. Typing such a cell as
        // Text would not help, as the value itself is absent.
        EXPECT_TRUE(
            problem.ends_with("open the workbook in a spreadsheet program and save it, "
                              "which saves each formula's value, or type the value in "
                              "its place"))
            << problem;
      } else if (std::string_view(c.problem).find("lacks") == std::string_view::npos) {
        // The two cases of a shared text the workbook lacks reach neither check of the ending,
        // since another column format would not bring the text back; for them the start alone is
        // compared.
        EXPECT_TRUE(problem.ends_with(Remedy)) << problem;
      }
      // The row is named here even though it has no entry in rows, so a caller can tell a row that
      // was refused from one that was blank.
      EXPECT_EQ(table.rowsWithProblems, std::vector<std::int64_t>{1});
    }
  }
}

// Rows as the spreadsheet numbers them, empty rows and cells skipped, cells
// without a reference in order, repeats of OpenDocument made whole.
TEST(ReadWorkbook, PlacesCellsInTheirRowsAndColumns) {
  // The first sheet starts at C2, so A and B must be filled with empty texts, and the cell without
  // a reference follows C as D. A5 has a date style but no value: it is a blank cell, not a date
  // that cannot be read, and yields an empty text without a problem.
  SheetTable xlsx;
  ASSERT_EQ(ReadWorkbook(Xlsx("<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>c</t></is></c>"
                              "<c t=\"inlineStr\"><is><t>d</t></is></c></row>"
                              "<row r=\"5\"><c r=\"A5\" s=\"1\"/><c r=\"B5\"><v>1</v></c></row>"),
                         X, "", WorkbookLimits{}, xlsx)
                .Cause(),
            "");
  ASSERT_EQ(xlsx.rows.size(), 2u);
  // The number is the spreadsheet's own, not the position in rows: the entries at 0 and 1 are rows
  // 2 and 5, and rows 1, 3 and 4 have no entry.
  EXPECT_EQ(xlsx.rows[0].row, 2);
  EXPECT_EQ(xlsx.rows[0].cells, (std::vector<std::string>{"", "", "c", "d"}));
  EXPECT_EQ(xlsx.rows[1].row, 5);
  EXPECT_EQ(xlsx.rows[1].cells, (std::vector<std::string>{"", "1"}));

  // Rows without a reference count on from the row before, as cells do.
  SheetTable unnumbered;
  // The third row names itself 4, which leaves 3 out, and the count goes on from there: 1, 2, 4, 5
  // and not 1, 2, 3, 4.
  ASSERT_EQ(ReadWorkbook(Xlsx("<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>"
                              "<row><c t=\"inlineStr\"><is><t>b</t></is></c></row>"
                              "<row r=\"4\"><c t=\"inlineStr\"><is><t>c</t></is></c></row>"
                              "<row><c t=\"inlineStr\"><is><t>d</t></is></c></row>"),
                         X, "", WorkbookLimits{}, unnumbered)
                .Cause(),
            "");
  std::vector<std::int64_t> numbers;
  for (const auto& row : unnumbered.rows) numbers.push_back(row.row);
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 4, 5}));

  // A million blank rows of 1024 blank cells are counted but not stored, so the next row is
  // 1000001. That row is repeated twice and becomes two entries, each with its two blank cells and
  // its two copies of x written out in full.
  SheetTable ods;
  ASSERT_EQ(ReadWorkbook(Ods("<table:table-row table:number-rows-repeated=\"1000000\">"
                             "<table:table-cell table:number-columns-repeated=\"1024\"/>"
                             "</table:table-row>"
                             "<table:table-row table:number-rows-repeated=\"2\">"
                             "<table:table-cell table:number-columns-repeated=\"2\"/>"
                             "<table:table-cell table:number-columns-repeated=\"2\" "
                             "office:value-type=\"string\"><text:p>x</text:p></table:table-cell>"
                             "</table:table-row>"),
                         O, "", WorkbookLimits{}, ods)
                .Cause(),
            "");
  ASSERT_EQ(ods.rows.size(), 2u);
  EXPECT_EQ(ods.rows[0].row, 1000001);
  EXPECT_EQ(ods.rows[1].row, 1000002);
  EXPECT_EQ(ods.rows[1].cells, (std::vector<std::string>{"", "", "x", "x"}));
}

// A cell that cannot be read is a problem in the header row and in the
// columns the header row says are read; elsewhere nothing reads it.
TEST(ReadWorkbook, NamesProblemsOfTheColumnsReadOnly) {
  // The trailing underscore is needed because inline is a C++ keyword.
  auto inline_ = [](const char* reference, const char* text) {
    return std::string("<c r=\"") + reference + "\" t=\"inlineStr\"><is><t>" + text +
           "</t></is></c>";
  };
  // Style 1 is the date format, so each cell made here is one that cannot be read as text.
  auto date = [](const char* reference) {
    return std::string("<c r=\"") + reference + "\" s=\"1\"><v>45000</v></c>";
  };
  // Only the opening of a cell: whoever uses it appends the text and the closing tags, unlike the
  // date cell below, which is complete.
  const std::string odsText = "<table:table-cell office:value-type=\"string\"><text:p>";
  const std::string odsDate =
      "<table:table-cell office:value-type=\"date\"><text:p>2023-03-15</text:p>"
      "</table:table-cell>";
  // Both workbooks hold the same grid: "question", "notes" and a date in row 1; dates in A and B
  // of row 2; a blank, a date and "x" in row 3. One set of expectations then serves both formats.
  const std::string sheets[] = {
      Xlsx("<row r=\"1\">" + inline_("A1", "question") + inline_("B1", "notes") + date("C1") +
           "</row><row r=\"2\">" + date("A2") + date("B2") + "</row><row r=\"3\">" + date("B3") +
           inline_("C3", "x") + "</row>"),
      Ods("<table:table-row>" + odsText + "question</text:p></table:table-cell>" + odsText +
          "notes</text:p></table:table-cell>" + odsDate + "</table:table-row><table:table-row>" +
          odsDate + odsDate + "</table:table-row><table:table-row><table:table-cell/>" + odsDate +
          odsText + "x</text:p></table:table-cell></table:table-row>"),
  };
  // The reader calls this with the header row's texts and gets back one flag for each column. The
  // date in C1 has no text, so the header ends after B. Here A is read and B is not; C lies past
  // the flags returned.
  ColumnsRead firstOnly = [](const std::vector<std::string>& header) {
    EXPECT_EQ(header, (std::vector<std::string>{"question", "notes"}));
    return std::vector<bool>{true, false};
  };
  for (std::size_t at = 0; at < 2; ++at) {
    SCOPED_TRACE(at == 0 ? "xlsx" : "ods");
    SheetTable table;
    ASSERT_EQ(
        ReadWorkbook(sheets[at], at == 0 ? X : O, "", WorkbookLimits{}, table, firstOnly).Cause(),
        "");
    // Of the five dates' places, C1 counts because it is in the header row and A2 because column A
    // is read. The dates in B2 and B3 are passed over, as B is flagged as not read.
    ASSERT_EQ(table.problems.size(), 2u);
    EXPECT_TRUE(table.problems[0].starts_with("cell C1: a date")) << table.problems[0];
    EXPECT_TRUE(table.problems[1].starts_with("cell A2: a date")) << table.problems[1];
    // Row 1 stands both here and in rows: its two readable headers are kept beside the problem of
    // the third.
    EXPECT_EQ(table.rowsWithProblems, (std::vector<std::int64_t>{1, 2}));
    // Row 2 held dates alone and leaves no entry, so the second entry is the sheet's row 3.
    ASSERT_EQ(table.rows.size(), 2u);
    // The date in the unread column B becomes an empty text, which keeps "x" in its place as the
    // third cell.
    EXPECT_EQ(table.rows[1].cells, (std::vector<std::string>{"", "", "x"}));
  }
}

TEST(ReadWorkbook, PicksTheSheetNamed) {
  for (WorkbookKind kind : {X, O}) {
    // The first sheet is left empty, so the text found below can only come from the second.
    std::string bytes = kind == X ? Xlsx("") : Ods("");
    SheetTable table;
    // The name is matched without regard to case, and the table then gives the workbook's own
    // spelling, "Other".
    ASSERT_EQ(ReadWorkbook(bytes, kind, "OTHER", WorkbookLimits{}, table).Cause(), "");
    EXPECT_EQ(table.sheet, "Other");
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].cells, (std::vector<std::string>{"", "other"}));
    // A name that matches no sheet is a failure of the whole reading, and its message lists the
    // sheets in the workbook's order.
    EXPECT_EQ(ReadWorkbook(bytes, kind, "Third", WorkbookLimits{}, table).Cause(),
              "has no sheet named Third; its sheets are First, Other");
  }
}

// Each bound stops the reading with its reason, however little the file.
TEST(ReadWorkbook, KeepsWithinItsBounds) {
  // The bounds are tiny so that small files cross them, yet 4096 bytes still has room for the
  // styles, shared texts and other parts that Xlsx and Ods write around a case; a bound below
  // those would make other cases fail on the part's size first. Four columns make D the last one
  // read.
  WorkbookLimits small;
  small.partBytes = 4096;
  small.rows = 3;
  small.columns = 4;
  small.cells = 5;
  std::string manyRows;
  // Four rows of one cell each pass the bound of 3 rows while their 4 cells stay within the bound
  // of 5, so the failure can only be about rows.
  for (int row = 1; row <= 4; ++row) {
    manyRows += "<row r=\"" + std::to_string(row) + "\"><c><v>1</v></c></row>";
  }
  struct BoundCase {
    const char* why;
    WorkbookKind kind;
    std::string bytes;
    // Just the start is compared; the reader's message may go on after it.
    const char* failure;  // the start of the failure; empty when the table is read
    const char* problem;  // the one problem, when read
  };
  // A case should cross its own bound before another one. Two rows of three cells make 6 cells,
  // over 5, but stay within 3 rows and 4 columns. The text of 1200 bytes, repeated in 3 rows of 2
  // cells, reaches 4800 bytes at its fourth copy, over 4096, while four cells are still allowed;
  // the message says 0 MiB because 4096 bytes are less than one whole MiB. The counts of two
  // thousand million must be refused while counting, not after the copies are made.
  const BoundCase cases[] = {
      {"a part that unpacks past the bound", X,
       Xlsx("<row r=\"1\"><c t=\"inlineStr\"><is><t>" + std::string(5000, ' ') +
            "</t></is></c></row>"),
       "its part xl/worksheets/sheet1.xml unpacks to more than", ""},
      {"more rows than a bank has", X, Xlsx(manyRows),
       "its sheet First has more than 3 rows with something in them", ""},
      {"more cells than a bank has", X,
       Xlsx("<row r=\"1\"><c><v>1</v></c><c><v>1</v></c><c><v>1</v></c></row>"
            "<row r=\"2\"><c><v>1</v></c><c><v>1</v></c><c><v>1</v></c></row>"),
       "its sheet First has more than 5 cells", ""},
      {"more shared texts than cells", X,
       StoredZip({{"xl/workbook.xml",
                   "<workbook><sheets><sheet name=\"S\" r:id=\"r\" "
                   "xmlns:r=\"urn:relationships\"/></sheets></workbook>"},
                  {"xl/_rels/workbook.xml.rels",
                   "<Relationships><Relationship Id=\"r\" Target=\"s.xml\"/></Relationships>"},
                  {"xl/sharedStrings.xml", "<sst><si/><si/><si/><si/><si/><si/></sst>"}}),
       "has more than 5 shared texts", ""},
      {"a cell past the last column read", X, Xlsx("<row r=\"1\"><c r=\"E1\"><v>1</v></c></row>"),
       "its sheet First has cell E1 past column D, the last the import reads", ""},
      {"a cell past the last column read, after the header row", X,
       Xlsx("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
            "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"E2\"><v>1</v></c></row>"),
       "its sheet First has cell E2 past column D", ""},
      {"a row repeated without end", O,
       Ods("<table:table-row table:number-rows-repeated=\"2000000000\"><table:table-cell "
           "office:value-type=\"string\"><text:p>x</text:p></table:table-cell></table:table-row>"),
       "its sheet First has more than 3 rows", ""},
      {"a cell repeated without end", O,
       Ods(OdsCell("<table:table-cell table:number-columns-repeated=\"16384\" "
                   "office:value-type=\"string\"><text:p>x</text:p></table:table-cell>")),
       "its sheet First has cell E1 past column D", ""},
      {"spaces repeated past the part's bound, refused before they are made", O,
       Ods(OdsCell("<table:table-cell office:value-type=\"string\"><text:p>a<text:s "
                   "text:c=\"2000000000\"/></text:p></table:table-cell>")),
       "its sheet First has cell A1 of more than 1 MiB of text, far more than a spreadsheet's "
       "cell holds",
       ""},
      {"a text repeated into more bytes than the part's bound", O,
       Ods("<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
           "table:number-columns-repeated=\"2\" office:value-type=\"string\"><text:p>" +
           std::string(1200, 'x') + "</text:p></table:table-cell></table:table-row>"),
       "its sheet First holds more than 0 MiB of text in its cells", ""},
      {"a document type, which could declare entities", X,
       StoredZip({{"xl/workbook.xml", "<!DOCTYPE w [<!ENTITY a \"aaaa\">]><workbook/>"}}),
       "declares an XML document type", ""},
      {"a part missing", X, StoredZip({{"xl/workbook.xml", "<workbook/>"}}), "has no sheet", ""},
      {"XML cut short", O, StoredZip({{"content.xml", "<office:document-content"}}),
       "its part content.xml, line 1: not sound XML", ""},
      {"not a zip archive", X, "PK\x03\x04 and no more", "is not a sound zip archive", ""},
      {"its parts encrypted with a password (zip -P)", X, Fixture("bank-password.xlsx"),
       "is protected by a password; save it without one", ""},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.why);
    SheetTable table;
    std::string failure = ReadWorkbook(c.bytes, c.kind, "", small, table).Cause();
    // With a failure expected, the table is not looked at: what a stopped reading leaves in it is
    // not part of this test.
    if (*c.failure != '\0') {
      EXPECT_TRUE(failure.starts_with(c.failure)) << failure;
      continue;
    }
    EXPECT_EQ(failure, "");
    ASSERT_EQ(table.problems.size(), 1u);
    EXPECT_TRUE(table.problems[0].starts_with(c.problem)) << table.problems[0];
  }
}

// A cell is read where its reference puts it, or the sheet is refused naming
// it: a row or a cell twice would otherwise lose one of them in silence.
TEST(ReadWorkbook, TakesEachCellWhereItsReferencePutsIt) {
  // These cases are .xlsx only, since it is there that rows and cells name their own places and
  // can contradict their order.
  struct PlaceCase {
    const char* why;
    std::string sheet;
    const char* failure;  // empty when the sheet is read
    // The texts of each row in order, without the rows' numbers, which this test does not compare.
    std::vector<std::vector<std::string>> rows;
  };
  // A cell that names B1 for itself, so putting it twice in a row, after which comes A1, or in row
  // 2 sets its reference against its position.
  const std::string b1 = "<c r=\"B1\" t=\"inlineStr\"><is><t>b</t></is></c>";
  // Order is kept for blank cells and rows too: the second row 1 holds only an empty B1, and is
  // refused all the same. References must rise strictly, so an equal one is "twice" and a smaller
  // one "after". The name of 100 letters is cut to its first 24, which leaves the 76 bytes counted
  // in the message, and 99999999999 is far above 1048576, the last row of Excel.
  const PlaceCase cases[] = {
      {"rows and cells without references, counted in order",
       "<row><c t=\"inlineStr\"><is><t>a</t></is></c><c t=\"inlineStr\"><is><t>b</t></is></c>"
       "</row><row><c/><c t=\"inlineStr\"><is><t>d</t></is></c></row>",
       "",
       {{"a", "b"}, {"", "d"}}},
      {"a row without a number takes the one its first cell names",
       "<row><c r=\"A3\" t=\"inlineStr\"><is><t>a</t></is></c></row>"
       "<row><c t=\"inlineStr\"><is><t>b</t></is></c></row>",
       "",
       {{"a"}, {"b"}}},
      {"a row twice",
       "<row r=\"1\">" + b1 + "</row><row r=\"1\"><c r=\"B1\"/></row>",
       "its sheet First has row 1 twice; is the workbook damaged?",
       {}},
      {"a row before the one before it",
       "<row r=\"2\"><c r=\"A2\"/></row><row r=\"1\">" + b1 + "</row>",
       "its sheet First has row 1 after row 2; is the workbook damaged?",
       {}},
      {"a cell twice",
       "<row r=\"1\">" + b1 + b1 + "</row>",
       "its sheet First has cell B1 twice; is the workbook damaged?",
       {}},
      {"a cell before the one before it",
       "<row r=\"1\">" + b1 + "<c r=\"A1\"/></row>",
       "its sheet First has cell A1 after cell B1; is the workbook damaged?",
       {}},
      {"a cell whose reference is another row's",
       "<row r=\"2\">" + b1 + "</row>",
       "its sheet First has cell B1 in its row 2; is the workbook damaged?",
       {}},
      {"a reference that names no cell, cut in the message",
       "<row r=\"1\"><c r=\"" + std::string(100, 'Q') + "\"/></row>",
       "its sheet First has a cell named QQQQQQQQQQQQQQQQQQQQQQQQ... (76 more bytes), which names "
       "no cell; is the workbook damaged?",
       {}},
      {"a row number no spreadsheet has",
       "<row r=\"99999999999\"/>",
       "its sheet First has a row numbered 99999999999, which no spreadsheet has; is the workbook "
       "damaged?",
       {}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.why);
    SheetTable table;
    // The whole message is compared here, not its start. As an empty Cause means success, the same
    // line also checks the sheets that must be read.
    EXPECT_EQ(ReadWorkbook(Xlsx(c.sheet), X, "", WorkbookLimits{}, table).Cause(), c.failure);
    if (*c.failure != '\0') continue;
    // The sizes must agree before the loop, which indexes both lists with the same number.
    ASSERT_EQ(table.rows.size(), c.rows.size());
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
      EXPECT_EQ(table.rows[row].cells, c.rows[row]);
    }
  }
}

// The kind by content decides from the bytes alone, the kind by name from the name alone; neither
// is given the other here, so a caller with both has to choose between them.
TEST(WorkbookKindOfContent, TellsWorkbooksByWhatTheyHold) {
  // Sheets without a single row are enough: the kind depends on the parts in the archive, not on
  // there being cells.
  EXPECT_EQ(WorkbookKindOfContent(Xlsx("")), WorkbookKind::Xlsx);
  EXPECT_EQ(WorkbookKindOfContent(Ods("")), WorkbookKind::Ods);
  // The opening bytes settle it: what follows them here is plain words, not a workbook.
  EXPECT_EQ(WorkbookKindOfContent("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 and the rest"),
            WorkbookKind::Xls);
  // An e-book is a zip archive with a mimetype entry as well, so neither of these makes a
  // workbook; the type named in the entry has to be a spreadsheet's.
  EXPECT_EQ(WorkbookKindOfContent(StoredZip({{"mimetype", "application/epub+zip"}})),
            WorkbookKind::None);
  EXPECT_EQ(WorkbookKindOfContent("question,answer1\r\n"), WorkbookKind::None);
  // The extension is read in capitals as in small letters, and a name with another extension, such
  // as .csv, is no workbook.
  EXPECT_EQ(WorkbookKindOfName("BANK.XLSX"), WorkbookKind::Xlsx);
  EXPECT_EQ(WorkbookKindOfName("bank.ods"), WorkbookKind::Ods);
  EXPECT_EQ(WorkbookKindOfName("bank.xls"), WorkbookKind::Xls);
  EXPECT_EQ(WorkbookKindOfName("bank.csv"), WorkbookKind::None);
}

}  // namespace
