// SPDX-License-Identifier: MIT
// tovdump on inputs made to exhaust it, run as the built program under an
// address-space limit of 200 MiB: tables of any shape, workbooks and banks
// that expand, nest or repeat without end, and pipes that never end, are
// each refused with the message they always had, or with the limit of what
// a database or a bank can hold, and nothing is written. A deadline far
// above any run's time only keeps a test from hanging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/address_sanitizer.h"
#include "support/dump_test_support.h"
#include "support/stored_zip.h"

namespace {

const std::string Header = "question,answer1,answer2,answer3,answer4,correct\r\n";

// `text` repeated until there are at least `bytes`.
std::string Repeated(const std::string& text, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + text.size());
  while (out.size() < bytes) out += text;
  return out;
}

// The shell's words that run the built tovdump under the limit, killed if it
// outlives the deadline. AddressSanitizer reserves far more address space
// than the limit, so its builds run without one.
std::string Limited() {
#ifdef TOVDUMP_TEST_UNDER_ASAN
  const std::string limit;
#else
  const std::string limit = "prlimit --as=" + std::to_string(200 << 20) + " ";
#endif
  return "timeout -s KILL 300 " + limit + "\"$0\"";
}

struct HostileCase {
  const char* why;
  std::string command;  // sh -c, with $0 the built tovdump, in a folder of the files below
  int status;
  std::string errors;
};

TEST(HostileInput, IsRefusedWithItsMessageInBoundedMemory) {
  ScratchFolder folder;
  folder.Write("blank.csv", Repeated("\r\n", 63u << 20));
  // "x" names no column ("a" is answer1's, as the letters alone are).
  std::string quoted = "\"x\"";
  for (int field = 1; field < 320000; ++field) quoted += ",\"x\"";
  folder.Write("quoted.csv", quoted + "\r\n");
  folder.Write("rows.csv",
               Header + Repeated("Which of these is right?,one,two,three,four,1\r\n", 23u << 20));
  // Thirty é a row in CP1252: 40 MiB that are 78 MiB in UTF-8.
  folder.Write("accented.csv", Header + Repeated(std::string(30, '\xe9') + "\r\n", 40u << 20));
  const std::string run = Limited();
  // One reason, which names the first of the header's columns and counts the rest.
  const std::string noHeaderColumns =
      "tovdump: quoted.csv: row 1: the header row has no column question (or question1 and "
      "question2), answer1, answer2, answer3, answer4 and correct; it has x (A, left alone), x "
      "(B, left alone), x (C, left alone), x (D, left alone), x (E, left alone), x (F, left "
      "alone), x (G, left alone), x (H, left alone), x (I, left alone), x (J, left alone), x (K, "
      "left alone), x (L, left alone) and 319988 more; the import needs question (or question1 "
      "and question2), answer1 to answer4 and correct (or correct, the right answer, beside "
      "wrong1 to wrong3), in any case, blanks, _ and - aside "
      "(\"Question text\", \"Answer A\", \"Option 1\", \"Choice a\", \"Correct Answer\" and "
      "\"Key\" too), or --columns question=HEADER to name any other\n"
      "tovdump: quoted.csv: nothing written\n";
  const HostileCase cases[] = {
      {"63 MiB of blank rows: counted, never kept, and no header row among them",
       run + " --import blank.csv -o OUT", 1,
       "tovdump: blank.csv: no header row: the first row names the columns (question, answer1 "
       "to answer4, correct)\ntovdump: blank.csv: nothing written\n"},
      {"one row of 320,000 quoted fields, read in one pass: a header row without the columns",
       run + " --import quoted.csv -o OUT", 1, noHeaderColumns},
      {"23 MiB of ordinary rows: refused at the question past the most a database holds",
       run + " --import rows.csv -o OUT", 1,
       "tovdump: rows.csv: row 32769: question 32768; a database holds at most 32767\n"
       "tovdump: rows.csv: nothing written\n"},
      {"a table in CP1252 whose UTF-8 passes the largest bank's text: refused as it converts",
       run + " --import --encoding CP1252 accented.csv -o OUT", 1,
       "tovdump: accented.csv: larger than 64 MiB in UTF-8, more than any question bank can "
       "hold\n"},
      {"an endless pipe as a table: refused past the largest bank's text",
       "cat /dev/zero 2>/dev/null | " + run + " --import - --format csv -o OUT", 1,
       "tovdump: standard input: larger than 64 MiB, more than any question bank can hold\n"},
      {"an endless pipe for --stats, which holds it in the temporary folder: refused there",
       "cat /dev/zero 2>/dev/null | TMPDIR=. " + run + " --stats -", 1,
       "tovdump: standard input: larger than 64 MiB, more than any database or question bank "
       "can hold\n"},
      {"an endless pipe for --lint, held the same way",
       "cat /dev/zero 2>/dev/null | TMPDIR=. " + run + " --lint -", 2,
       "tovdump: standard input: larger than 64 MiB, more than any database or question bank "
       "can hold\n"},
      {"an endless pipe for --list, held the same way",
       "cat /dev/zero 2>/dev/null | TMPDIR=. " + run + " --list -", 1,
       "tovdump: standard input: larger than 64 MiB, more than any database or question bank "
       "can hold\n"},
      {"an endless pipe as a database: refused past the largest database, nothing held back",
       "cat /dev/zero 2>/dev/null | TMPDIR=. " + run + " --json -", 1,
       "tovdump: standard input: larger than 10714809 bytes, the most a database of 32767 "
       "records of 327 bytes can be\n"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.why);
    CommandResult result = RunCommand({"sh", "-c", c.command, TOVDUMP_BINARY}, folder.Path());
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(result.output, "");
    EXPECT_FALSE(folder.Exists("OUT"));
  }
}

const std::string XlsxMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// An .xlsx of one sheet holding `sheetData`, with `strings` as its shared texts.
std::string Xlsx(const std::string& sheetData, const std::string& strings = "") {
  const std::string relations =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  return StoredZip({
      {"xl/workbook.xml", "<workbook xmlns=\"" + XlsxMain + "\" xmlns:r=\"" + relations +
                              "\"><sheets><sheet name=\"Bank\" sheetId=\"1\" r:id=\"rId1\"/>"
                              "</sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           relations + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", "<sst xmlns=\"" + XlsxMain + "\">" + strings + "</sst>"},
      {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + XlsxMain + "\"><sheetData>" + sheetData +
                                       "</sheetData></worksheet>"},
  });
}

// An .ods of one table holding `rows`.
std::string Ods(const std::string& rows) {
  return StoredZip({
      {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
      {"content.xml",
       "<office:document-content"
       " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
       " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
       " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
       "<office:spreadsheet><table:table table:name=\"Bank\">" +
           rows + "</table:table></office:spreadsheet></office:body></office:document-content>"},
  });
}

// An .xlsx row of inline texts from column A on.
std::string XlsxRow(int row, const std::vector<std::string>& texts) {
  std::string cells;
  for (const std::string& text : texts) {
    cells += "<c t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
  }
  return "<row r=\"" + std::to_string(row) + "\">" + cells + "</row>";
}

// An Open Trivia DB text in its url3986 encoding: `words` words of four
// letters, each letter `letter`'s UTF-8 percent-encoded.
std::string EncodedWords(const std::string& letter, int words) {
  std::string word = letter + letter + letter + letter;
  std::string out = word;
  for (int at = 1; at < words; ++at) out.append("%20").append(word);
  return out;
}

// One more question than a database holds, each of 1.8 kB in the url3986
// encoding, which is told from all of the bank's texts before the first
// question is made: 60 MB of JSON, a question's two lines and its answers
// as full as they can be.
std::string FullOpenTdbBank() {
  const std::string question = EncodedWords("%C3%A9", 27);
  const std::string answers[] = {EncodedWords("%C3%A9", 9), EncodedWords("%C3%A8", 9),
                                 EncodedWords("%C3%AA", 9), EncodedWords("%C3%AB", 9)};
  std::string bank = "{\"response_code\": 0, \"results\": [";
  for (int at = 0; at <= 32767; ++at) {
    if (at > 0) bank += ",\n";
    bank.append("{\"category\": \"Entertainment%3A%20Video%20Games\", \"type\": \"multiple\", ")
        .append("\"difficulty\": \"medium\", \"question\": \"")
        .append(question)
        .append("%20")
        .append(std::to_string(10000 + at))
        .append("\", \"correct_answer\": \"")
        .append(answers[0])
        .append("\", \"incorrect_answers\": [\"")
        .append(answers[1])
        .append("\", \"")
        .append(answers[2])
        .append("\", \"")
        .append(answers[3])
        .append("\"]}");
  }
  return bank + "]}\n";
}

const std::vector<std::string> HeaderCells = {"question", "answer1", "answer2",
                                              "answer3",  "answer4", "correct"};
const std::vector<std::string> QuestionCells = {"Who hit 755?", "Aaron", "Ruth",
                                                "Mays",         "Bonds", "1"};

// The readers of workbooks and banks on files made to expand, nest or
// repeat past any bank: each gives its own message, in bounded memory and
// time, and nothing is written.
TEST(HostileInput, WorkbooksAndBanksAreRefusedWithTheirOwnMessage) {
  ScratchFolder folder;
  const std::string odsRow = "<table:table-row><table:table-cell office:value-type=\"string\">";
  folder.Write("spaces.ods",
               Ods(odsRow + "<text:p>a<text:s text:c=\"2000000000\"/></text:p></table:table-cell>"
                            "</table:table-row>"));
  std::string manySpaces;
  for (int row = 0; row < 100; ++row) {
    manySpaces += odsRow +
                  "<text:p><text:s text:c=\"900000\"/>x</text:p></table:table-cell>"
                  "</table:table-row>";
  }
  folder.Write("many-spaces.ods", Ods(manySpaces));
  // One shared text of 900 kB that 1000 cells show, and one of 40 MB.
  std::string shown;
  for (int row = 1; row <= 1000; ++row) {
    shown += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
             "\" t=\"s\"><v>0</v></c></row>";
  }
  folder.Write("shared.xlsx", Xlsx(shown, "<si><t>" + std::string(900000, 'q') + "</t></si>"));
  folder.Write("long-shared.xlsx",
               Xlsx(shown, "<si><t>" + std::string(40u << 20, 'q') + "</t></si>"));
  folder.Write("attribute.xlsx", Xlsx("<row r=\"1\" x=\"" + std::string(60u << 20, 'a') + "\"/>" +
                                      XlsxRow(2, HeaderCells)));
  folder.Write("column.xlsx", Xlsx(XlsxRow(1, HeaderCells) +
                                   "<row r=\"2\"><c r=\"IW2\" t=\"inlineStr\"><is><t>x</t>"
                                   "</is></c></row>"));
  folder.Write("twice.xlsx", Xlsx(XlsxRow(1, HeaderCells) + XlsxRow(2, QuestionCells) +
                                  XlsxRow(2, QuestionCells)));
  folder.Write("nested.xlsx", Xlsx(Repeated("<x>", 30u << 20)));
  folder.Write("brackets.json", Repeated("[", 30u << 20));
  folder.Write("number.json", "{\"results\": [{\"question\": 1e400}]}");
  folder.Write("long.json",
               "{\"results\": [\n  {\"question\": \"" + std::string(2u << 20, 'q') + "\"}]}");
  folder.Write("full.json", FullOpenTdbBank());
  folder.Write("nested.xml", "<quiz>" + Repeated("<a>", 30u << 20));
  folder.Write("text.xml", "<quiz><question type=\"multichoice\"><questiontext><text>" +
                               std::string(60u << 20, 'q') +
                               "</text></questiontext></question></quiz>");
  folder.Write("unfit.xml",
               "<quiz>" + Repeated("<question type=\"essay\"/>", 60u << 20) + "</quiz>");
  folder.Write("bank.aiken.txt", Repeated("Q\nA. a\nB. b\nC. c\nD. d\nANSWER: A\n\n", 60u << 20));
  folder.Write("bank.gift", Repeated("Q {=a ~b ~c ~d}\n\n", 60u << 20));
  folder.Write("dots.csv", Header + Repeated("\xE2\x80\xA6", 60u << 20) + ",a,b,c,d,1\r\n");
  const std::string run = Limited();
  struct ReaderCase {
    const char* why;
    std::string command;
    std::string firstError;  // the first line on standard error, without its LF
  };
  const std::string tooMuchText =
      " holds more than 64 MiB of text in its cells, far more than a question bank needs";
  const ReaderCase cases[] = {
      {"spaces repeated two thousand million times, in a file of a few hundred bytes",
       "--import spaces.ods",
       "tovdump: spaces.ods: its sheet Bank has cell A1 of more than 1 MiB of text, far more "
       "than a spreadsheet's cell holds"},
      {"many runs of spaces, each within the bound", "--import many-spaces.ods",
       "tovdump: many-spaces.ods: its sheet Bank" + tooMuchText},
      {"a shared text of 900 kB shown by a thousand cells", "--import shared.xlsx",
       "tovdump: shared.xlsx: its sheet Bank" + tooMuchText},
      {"a shared text of 40 MB", "--import long-shared.xlsx",
       "tovdump: long-shared.xlsx: has a shared text of more than 1 MiB of text, far more than a "
       "spreadsheet's cell holds"},
      {"an attribute of 60 MB, read in time linear in it", "--import attribute.xlsx",
       "tovdump: attribute.xlsx: its part xl/worksheets/sheet1.xml, line 1: a tag or comment of "
       "more than 16 MiB, which no workbook has"},
      {"a cell past column IV, which would be dropped", "--import column.xlsx",
       "tovdump: column.xlsx: its sheet Bank has cell IW2 past column IV, the last the import "
       "reads; move the column nearer or clear it"},
      {"a row twice, which would lose a question", "--import twice.xlsx",
       "tovdump: twice.xlsx: its sheet Bank has row 2 twice; is the workbook damaged?"},
      {"elements nested without end in a workbook", "--import nested.xlsx",
       "tovdump: nested.xlsx: its part xl/worksheets/sheet1.xml, line 1: elements nested deeper "
       "than 256, which no workbook is"},
      {"30 MiB of [ in Open Trivia DB", "--import brackets.json --format opentdb",
       "tovdump: brackets.json: line 1, column 33: nested deeper than 32 lists and objects, far "
       "more than a bank has"},
      {"a number past a double's range", "--import number.json --format opentdb",
       "tovdump: number.json: line 1, column 27: the number 1e400 is too large to be read"},
      // (The JSON library holds a string whole before the bound can refuse it.)
      {"an Open Trivia DB text of 2 MB, refused where it starts", "--import long.json",
       "tovdump: long.json: line 2, column 16: holds a text of more than 1 MiB, far more than a "
       "question or an answer can be"},
      {"32768 Open Trivia DB questions of 1.8 kB, their encoding told from all their texts",
       "--import full.json --format opentdb",
       "tovdump: full.json: question 32768: question 32768; a database holds at most 32767"},
      {"elements nested without end in Moodle XML", "--import nested.xml",
       "tovdump: nested.xml: line 1, column 196: elements nested deeper than 64, far more than a "
       "bank has"},
      {"a Moodle XML text of 60 MB, refused before it is decoded", "--import text.xml",
       "tovdump: text.xml: question 1, line 1: holds a text of more than 1 MiB, far more than a "
       "question or an answer can be"},
      {"60 MiB of questions Moodle XML has and the game has not", "--import unfit.xml",
       "tovdump: unfit.xml: more than 32767 questions of other shapes or with errors; the rest of "
       "the file is not read"},
      {"60 MiB of Aiken questions", "--import bank.aiken.txt --format aiken",
       "tovdump: bank.aiken.txt: question 32768, line 229370: question 32768; a database holds "
       "at most 32767"},
      {"60 MiB of GIFT questions", "--import bank.gift",
       "tovdump: bank.gift: question 32768, line 65535: question 32768; a database holds at most "
       "32767"},
      {"a field of twenty million characters without a byte", "--import dots.csv",
       "tovdump: dots.csv: row 2, column A (question): characters 1 (U+2026 '…'), 2 "
       "(U+2026 '…'), 3 (U+2026 '…'), 4 (U+2026 '…'), 5 (U+2026 "
       "'…'), 6 (U+2026 '…'), 7 (U+2026 '…'), 8 (U+2026 "
       "'…') and 20971512 more, 20971520 in all, have no byte in code page 437; "
       "--translit replaces such characters with the nearest code page 437 text (’ as "
       "', “ as \", – as -, … as ...) where there is one"},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.why);
    CommandResult result =
        RunCommand({"sh", "-c", run + " " + c.command + " -o OUT", TOVDUMP_BINARY}, folder.Path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors.substr(0, result.errors.find('\n')), c.firstError);
    EXPECT_EQ(result.output, "");
    EXPECT_FALSE(folder.Exists("OUT"));
  }
}

}  // namespace
