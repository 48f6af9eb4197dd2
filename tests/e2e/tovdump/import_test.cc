// SPDX-License-Identifier: MIT
// tovdump --import as the operator runs it: a spreadsheet's CSV or TSV, or
// the seven-line format in UTF-8, made into a source; every reason against an
// input named with its file, row or line, and column, and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

// Runs the built tovdump on small inputs and compares its exit status, standard error and written
// source with what is expected. Each test writes its input into a scratch folder, runs the program
// there through RunTovdump or RunCommand, and spells out the expected source with Source, which
// takes a question's seven lines. A table of cases covers single inputs one run at a time, and the
// tests after it cover what needs several runs, exact reports or the compiler. Header is the usual
// first row of a CSV input, so the first question below it is row 2 in the expected messages. A
// failed import is held to status 1, and an output file that was there before must keep its old
// content.
const std::string Header = "question,answer1,answer2,answer3,answer4,correct\r\n";

// One input and the one outcome expected of it. The test chooses its checks by whether error is
// empty, so a case states either a source or a complaint; the field that doesn't apply is left
// empty and is not looked at.
struct ImportCase {
  // Shown by SCOPED_TRACE when a check fails, which is how a failing entry is found among the many
  // that share the name q.csv.
  const char* why;
  const char* name;  // the input's file name, whose extension picks the format
  // A std::string and not a C string because the UTF-16 and UTF-32 cases hold NUL bytes. They give
  // their length outright: the UTF-16BE one is a 2-byte mark and ten characters of 2 bytes, 22 in
  // all. Without the length the text would end at its first NUL.
  std::string input;
  // Added after the input's name and the -o pair, so these cases also rely on options being
  // accepted behind the file name. The values --translit and --encoding decide as well whether a
  // good run may write to standard error.
  std::vector<std::string> args;  // more options
  // Compared whole, so line ends, the empty second question line and the code page 437 bytes must
  // match exactly.
  std::string source;             // the source written, when it works
  // Looked for anywhere in the first line of standard error. A case may therefore quote just the
  // words that matter to it, such as "no questions", but a reason that appears from the second
  // line on doesn't satisfy it.
  const char* error;              // a part of the first complaint; empty when it works
};

const std::string Text72 = std::string(60, 'x') + " word endsat72";  // 75 bytes, a blank at 61

// clang-format off
const ImportCase Cases[] = {
    // What works.
    {"one question, the correct answer by number", "q.csv",
     Header + "Who hit 755?,Ruth,Aaron,Mays,Bonds,2\r\n", {},
     Source({"Who hit 755?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"}), ""},
    {"columns in any order and case, others left alone", "q.csv",
     "Notes,CORRECT,Answer4,answer3,Answer2,answer1,Question\r\nx,b,d,c,bb,a,Q?\r\n", {},
     Source({"Q?", "", "a", "bb", "c", "d", "2"}), ""},
    {"correct as a letter, and as an answer's text", "q.csv",
     Header + "Q1,a,b,c,d,C\r\nQ2,a,b,c,d,d\r\n", {},
     Source({"Q1", "", "a", "b", "c", "d", "3"}) + Source({"Q2", "", "a", "b", "c", "d", "4"}),
     ""},
    {"quoted commas, quotes and blanks", "q.csv",
     Header + "\"Say \"\"when\"\", please\",\"1,5\",\" lead\",c,d,1\r\n", {},
     Source({"Say \"when\", please", "", "1,5", " lead", "c", "d", "1"}), ""},
    {"blanks at the end of a cell are dropped, as the record fills with them", "q.csv",
     Header + "Q   ,a   ,b,c,d,1  \r\n", {}, Source({"Q", "", "a", "b", "c", "d", "1"}), ""},
    {"a long question is wrapped at its last blank within 72 bytes", "q.csv",
     Header + Text72 + ",a,b,c,d,1\r\n", {},
     Source({std::string(60, 'x') + " word", "endsat72", "a", "b", "c", "d", "1"}), ""},
    {"a line break in the question cell says where line 2 starts", "q.csv",
     Header + "\"First part\r\nsecond part\",a,b,c,d,1\r\n", {},
     Source({"First part", "second part", "a", "b", "c", "d", "1"}), ""},
    {"question1 and question2 as they stand", "q.csv",
     "question1,question2,answer1,answer2,answer3,answer4,correct\r\nOne,Two,a,b,c,d,4\r\n", {},
     Source({"One", "Two", "a", "b", "c", "d", "4"}), ""},
    {"UTF-8 becomes code page 437, glyphs of control bytes included", "q.csv",
     Header + "Montréal?,♥,ü◙,½,a,1\r\n", {},
     Source({"Montr\x82" "al?", "", "\x03", "\x81\n ", "\xAB", "a", "1"}), ""},
    {"a byte-order mark is dropped, empty rows skipped", "q.csv",
     "\xEF\xBB\xBF" + Header + ",,,,,\r\n\r\nQ,a,b,c,d,1\r\n", {},
     Source({"Q", "", "a", "b", "c", "d", "1"}), ""},
    {"headers as people type them", "q.csv",
     "Question Text,Option 1,option_2,OPTION-3,Option 4,Correct Answer\r\nQ,a,b,c,d,2\r\n", {},
     Source({"Q", "", "a", "b", "c", "d", "2"}), ""},
    {"--columns names any other header, and the spelling it replaces is left alone", "q.csv",
     "Prompt,A,B,C,D,Solution,correct\r\nQ,a,b,c,d,4,x\r\n",
     {"--columns", "question=Prompt,answer1=A,answer2=b,answer3=C,answer4=D,correct=SOLUTION"},
     Source({"Q", "", "a", "b", "c", "d", "4"}), ""},
    {"tab-separated", "q.tsv", "question\tanswer1\tanswer2\tanswer3\tanswer4\tcorrect\nQ, yes\ta\tb\tc\td\t2\n",
     {}, Source({"Q, yes", "", "a", "b", "c", "d", "2"}), ""},
    // The separator and the Unicode form, as every locale writes them.
    {"semicolons found from the header row", "q.csv",
     "question;answer1;answer2;answer3;answer4;correct\r\nWie viel?;2,5;3;4;5;1\r\n", {},
     Source({"Wie viel?", "", "2,5", "3", "4", "5", "1"}), ""},
    {"tabs found from the header row of a .csv", "q.csv",
     "question\tanswer1\tanswer2\tanswer3\tanswer4\tcorrect\r\nQ\ta,b\tb\tc\td\t1\r\n", {},
     Source({"Q", "", "a,b", "b", "c", "d", "1"}), ""},
    {"Excel's sep= first line, rows numbered without it", "q.csv",
     "sep=|\r\nquestion|answer1|answer2|answer3|answer4|correct\r\nQ|a;b|b|c|d|9\r\n", {}, "",
     "q.csv: row 2 (line 3), column F (correct): \"9\" names no answer"},
    {"--separator says it", "q.csv",
     "question;answer1;answer2;answer3;answer4;correct\r\nQ,1;a;b;c;d;1\r\n",
     {"--separator", ";"}, Source({"Q,1", "", "a", "b", "c", "d", "1"}), ""},
    {"a header read as one column says which separator it holds", "q.csv",
     "question;answer1;answer2;answer3;answer4;correct\r\n", {"--separator", ","}, "",
     "; the header row was read as one column, which holds ';': the file is probably separated "
     "by them, so give --separator ';'"},
    {"a TSV given for a file of semicolons", "q.tsv",
     "question;answer1;answer2;answer3;answer4;correct\r\n", {}, "", "give --separator ';'"},
    {"UTF-16BE, told by its mark", "q.csv",
     std::string("\xFE\xFF\0q\0,\0a\0n\0s\0w\0e\0r\0""1\0\n", 22), {}, "",
     "q.csv: row 1: the header row has no column answer2"},
    {"UTF-32LE, told by its mark", "q.csv",
     std::string("\xFF\xFE\0\0q\0\0\0\n\0\0\0", 12), {}, "",
     "q.csv: row 1: the header row has no column answer1"},
    {"a .txt whose first line is a header of tabs is TSV", "q.txt",
     "Question\tOption A\tOption B\tOption C\tOption D\tKey\nQ\ta\tb\tc\td\tB\n", {},
     Source({"Q", "", "a", "b", "c", "d", "2"}), ""},
    // TSV by its own convention.
    {"a quote inside a TSV field is an ordinary character", "q.tsv",
     "question\tanswer1\tanswer2\tanswer3\tanswer4\tcorrect\nSay \"hi\"\t5'10\"\tb\tc\td\t1\n", {},
     Source({"Say \"hi\"", "", "5'10\"", "b", "c", "d", "1"}), ""},
    {"a TSV field that starts with a quote is quoted, as Excel writes it", "q.tsv",
     "question\tanswer1\tanswer2\tanswer3\tanswer4\tcorrect\n\"Say \"\"hi\"\"\"\tx\tb\tc\td\t1\n", {},
     Source({"Say \"hi\"", "", "x", "b", "c", "d", "1"}), ""},
    {"another encoding through iconv", "q.csv",
     Header + "Montr\xE9" "al?,a,b,c,d,1\r\n", {"--encoding", "CP1252"},
     Source({"Montr\x82" "al?", "", "a", "b", "c", "d", "1"}), ""},
    {"the seven-line format in UTF-8 with LF line ends", "q.txt",
     "Café?\n\na\nb\nc\nd\n1\n", {}, Source({"Caf\x82?", "", "a", "b", "c", "d", "1"}), ""},
    {"the format given, any line ends, no end after the last line", "q.dat",
     "Q\r\rA\r\nB\nC\rD\r\n3", {"--format", "text"}, Source({"Q", "", "A", "B", "C", "D", "3"}),
     ""},

    // What is refused, each with its place.
    {"a character with no code page 437 byte", "q.csv", Header + "Price in €?,a,b,c,d,1\r\n", {},
     "", "q.csv: row 2, column A (question): character 10 (U+20AC '€') has no byte in code page "
         "437; --translit replaces such characters with the nearest code page 437 text"},
    {"every such character of a field, with its place, and how many", "q.csv",
     Header + "It’s “Babe”?,a,b,c,d,1\r\n", {}, "",
     "q.csv: row 2, column A (question): characters 3 (U+2019 '’'), 6 (U+201C '“') and 11 "
     "(U+201D '”'), 3 in all, have no byte in code page 437; --translit"},
    {"--translit keeps out what has no replacement", "q.csv",
     Header + "Q’,a,b,c,😀,1\r\n", {"--translit"}, "",
     "q.csv: row 2, column E (answer4): character 1 (U+1F600 '😀') has no byte in code page 437 "
     "and no replacement; write it otherwise"},
    {"--translit in the seven-line text", "q.txt", "It’s…\n\na\nb\nc\nd\n1\n", {"--translit"},
     Source({"It's...", "", "a", "b", "c", "d", "1"}), ""},
    {"an answer too long for its field", "q.csv",
     Header + "Q," + std::string(46, 'a') + ",b,c,d,1\r\n", {}, "",
     "q.csv: row 2, column B (answer1): is 46 bytes in code page 437; an answer holds 45"},
    {"a question no break fits into two lines", "q.csv",
     Header + std::string(70, 'q') + " " + std::string(73, 'r') + ",a,b,c,d,1\r\n", {}, "",
     "too long for two lines of 72 (the second line would be 73 bytes)"},
    {"a question with no blank to break at", "q.csv",
     Header + std::string(80, 'q') + ",a,b,c,d,1\r\n", {}, "", "with no blank in its first 73"},
    {"a missing column", "q.csv", "question,answer1,answer2,answer3,correct\r\nQ,a,b,c,1\r\n", {},
     "", "q.csv: row 1: the header row has no column answer4; it has question (A), answer1 (B), "
         "answer2 (C), answer3 (D) and correct (E); the import needs question"},
    {"every missing column in one reason, with the columns found", "q.csv",
     "Prompt,Answer A,Notes,Key\r\nQ,a,n,1\r\n", {}, "",
     "q.csv: row 1: the header row has no column question (or question1 and question2), answer2, "
     "answer3 and answer4; it has Prompt (A, left alone), Answer A (B, answer1), Notes (C, left "
     "alone) and Key (D, correct); the import needs question (or question1 and question2), answer1 "
     "to answer4 and correct (or correct, the right answer, beside wrong1 to wrong3), in any case, blanks, _ and - aside (\"Question text\", \"Answer A\", "
     "\"Option 1\", \"Choice a\", \"Correct Answer\" and \"Key\" too), or --columns "
     "question=HEADER to name any other"},
    {"a header no name of which is known is told, not the title above it", "q.csv",
     "Quiz,,,,,\r\nFrage,Antwort A,Antwort B,Antwort C,Antwort D,Richtig\r\n", {}, "",
     "q.csv: row 2, the fullest of the first rows (none of which names a column the import "
     "reads), taken for the header row, has no column question (or question1 and question2), "
     "answer1, answer2, answer3, answer4 and correct; it has Frage (A, left alone)"},
    {"a column named twice in two spellings", "q.csv",
     "question,answer1,Answer A,answer2,answer3,answer4,correct\r\n", {}, "",
     "q.csv: row 1: columns B and C are both named answer1"},
    {"a column named twice", "q.csv",
     "question,answer1,answer1,answer2,answer3,answer4,correct\r\n", {}, "",
     "columns B and C are both named answer1"},
    {"a correct answer that names no answer", "q.csv", Header + "Q,a,b,c,d,e\r\n", {}, "",
     "row 2, column F (correct): \"e\" names no answer"},
    {"an empty correct answer", "q.csv", Header + "Q,a,b,c,d,\r\n", {}, "",
     "column F (correct): is empty"},
    {"a correct answer that reads two ways, with the forms that tell them apart", "q.csv",
     Header + "Q,4,3,2,1,1\r\n", {}, "",
     "\"1\" could be answer 1 (by its place) or answer 4 (by its text); write A for answer 1, "
     "or D for answer 4"},
    {"a letter that reads two ways is told apart by numbers", "q.csv",
     Header + "Q,B,x,c,d,B\r\n", {}, "",
     "\"B\" could be answer 2 (by its place) or answer 1 (by its text); write 2 for answer 2, "
     "or 1 for answer 1"},
    {"a correct answer that is two answers' text", "q.csv", Header + "Q,x,x,c,d,x\r\n", {}, "",
     "is the text of answers 1 and 2 alike; write the correct one's number (1 to 4) or letter "
     "(A to D)"},
    {"a row of one field", "q.csv", Header + "Q\r\n", {}, "",
     "q.csv: row 2: 1 field, but the header row has 6"},
    {"a row of the wrong width, numbered as the spreadsheet shows it", "q.csv",
     Header + "\"Q\r\nq\",a,b,c,d,1\r\nQ,a,b\r\n", {}, "",
     "q.csv: row 3 (line 4): 3 fields, but the header row has 6"},
    {"a line break in an answer", "q.csv", Header + "Q,\"a\nb\",b,c,d,1\r\n", {}, "",
     "column B (answer1): holds a line break"},
    {"a byte no source line can hold", "q.csv", Header + "Q,a→,b,c,d,1\r\n", {}, "",
     "character 2 (→) is a 0x1A byte, which ends the source's data"},
    {"a CR that does not follow an LF", "q.csv", Header + "Q,a♪,b,c,d,1\r\n", {}, "",
     "is a CR that does not follow an LF"},
    {"bytes that are not UTF-8", "q.csv", Header + "Montr\xE9" "al?,a,b,c,d,1\r\n", {}, "",
     "q.csv: line 2, column 6: bytes that are not UTF-8; give the file's encoding with "
     "--encoding: CP1252 for Excel on Windows, MACINTOSH for older Excel on a Mac, UTF-16 for "
     "Excel's \"Unicode Text\""},
    {"bytes that are not UTF-8, placed among lone CR line ends", "q.csv",
     "question,answer1,answer2,answer3,answer4,correct\rQ1,a,b,c,d,1\rQ2,a,\xFF,c,d,1\r", {}, "",
     "q.csv: line 3, column 6: bytes that are not UTF-8"},
    {"bytes that are not UTF-8 in the seven-line format of lone CRs", "q.txt",
     "Q1\r\rb\xFF" "ad\rb\rc\rd\r1\r", {}, "", "q.txt: line 3, column 2: bytes that are not UTF-8"},
    {"UTF-16 without its mark", "q.csv", std::string("q\0u\0e\0s\0", 8), {}, "",
     "q.csv: line 1, column 2: not UTF-8 text; its NUL bytes among the text are those of UTF-16, "
     "as Excel's \"Unicode Text\" writes it: give --encoding UTF-16"},
    {"an encoding the system does not know", "q.csv", Header, {"--encoding", "NO-SUCH-CODE"}, "",
     "the system has no converter from 'NO-SUCH-CODE'"},
    {"a malformed table", "q.csv", Header + "Q,\"a\"x,b,c,d,1\r\n", {}, "",
     "q.csv: line 2, column 6: only a separator or the row's end may follow a closing quote"},
    {"a malformed table is the one reason, though rows before it have reasons of their own",
     "q.csv", Header + "Q,a,b,c,d,9\r\nQ,a,b,c,d,1\r\nQ,a,\"b\"\"\"x,c,d,1\r\n", {}, "",
     "q.csv: line 4, column 10: only a separator or the row's end may follow a closing quote"},
    {"no header row", "q.csv", "", {}, "", "no header row"},
    {"a header row and nothing else", "q.csv", Header, {}, "",
     "q.csv: no questions: no row below the header row holds one"},
    {"a header row and empty rows", "q.csv", Header + ",,,,,\r\n\r\n", {}, "", "no questions"},
    {"a TSV's header row alone", "q.tsv", "question\tanswer1\tanswer2\tanswer3\tanswer4\tcorrect\n",
     {}, "", "no questions"},
    {"an empty text", "q.txt", "", {}, "", "q.txt: no questions: the file holds no line"},
    {"a text that ends inside a question", "q.txt", "Q\r\n\r\na\r\n", {}, "",
     "q.txt: line 3: the file ends after 3 of the 7 lines of question 1"},
    {"a text line too long, named by its line and field", "q.txt",
     "Q\n\na\nb\nc\nd\n12\n", {}, "",
     "q.txt: line 7 (correct answer of question 1): is 2 bytes in code page 437"},
    {"a name that tells no format", "q.dat", "x", {}, "", "cannot tell the format from the name"},
};
// clang-format on

TEST(Import, MakesSourcesAndNamesEveryReasonAgainstThem) {
  // A new folder for each case keeps a file left by one case from being taken for the result of
  // the next.
  for (const ImportCase& c : Cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write(c.name, c.input);
    // The output file exists before the run and holds text no import would write. A good run must
    // replace it, and a refused run must leave it byte for byte, which also catches an output that
    // is opened and emptied before the input has been checked.
    folder.Write("BASEBALL.TXT", "the source from before");
    std::vector<std::string> args{"--import", c.name, "-o", "BASEBALL.TXT"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult run = RunTovdump(args, folder.Path());
    // With -o naming a file, standard output stays empty whether the import works or not.
    EXPECT_EQ(run.output, "");
    // An empty error marks a case that should work. Its checks end with the continue, so the lines
    // after this block are for refused inputs.
    if (*c.error == '\0') {
      EXPECT_EQ(run.status, 0) << run.errors;
      // --translit tells what it replaced, --encoding what it decoded; nothing
      // else is said of a good input.
      bool tells = std::find(c.args.begin(), c.args.end(), "--translit") != c.args.end() ||
                   std::find(c.args.begin(), c.args.end(), "--encoding") != c.args.end();
      // Holds in both directions: a run with --translit or --encoding must report something, and
      // any other good run must be silent. For example, the seven-line text with --translit has to
      // say what it replaced, while the --columns case has to leave standard error empty.
      EXPECT_EQ(run.errors.empty(), !tells) << run.errors;
      EXPECT_EQ(folder.Read("BASEBALL.TXT"), c.source);
      continue;
    }
    // Checked with EXPECT and not ASSERT, so a wrong status still lets the messages below be
    // compared and shown.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(std::string("tovdump: ")), std::string::npos);
    std::string first = run.errors.substr(0, run.errors.find('\n'));
    EXPECT_NE(first.find(c.error), std::string::npos) << run.errors;
    // The text written before the run is still there, so the refusal didn't touch the file.
    EXPECT_EQ(folder.Read("BASEBALL.TXT"), "the source from before") << "nothing written";
  }
}

// The correct cell names an answer by its place, as a number or a letter of
// either case, or by the answer's exact text. The answers here are w, x, y and
// z, so that no letter is also an answer's text and each form stands alone.
TEST(Import, TheCorrectCellNamesAnAnswerByPlaceOrByText) {
  // One spelling of the correct cell. The forms are sorted into two tables below, so that one run
  // takes the good ones and another refuses the bad ones.
  struct Form {
    // Put into the CSV row as it is, without quoting, so it must hold no comma, quote or line
    // break. A refused form is also repeated word for word in the expected message.
    const char* cell;
    const char* answer;  // the digit written; empty: refused
  };
  // clang-format off
  const Form forms[] = {
      {"1", "1"}, {"4", "4"},                            // numbers, the first and the last
      {"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"},    // capital letters
      {"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"},    // small letters
      {" 2\t", "2"},                                     // blanks and tabs around a place
      {"y", "3"}, {"z  ", "4"},                          // an answer's text, blanks after it
      {"0", ""},  {"5", ""},  {"9", ""},                 // numbers outside 1 to 4
      {"E", ""},  {"e", ""},  {"@", ""},  {"`", ""},    // the bytes next to A-D and a-d
      {"12", ""}, {"aa", ""}, {"1.", ""}, {"v", ""},    // longer cells, a text of no answer
  };
  // clang-format on
  std::string accepted = Header, refused = Header, source, reasons;
  // Both counts start at 1 for the header row. After a row is added, its count is that row's
  // number as the program reports it, and count - 1 is the number of questions in the table.
  int acceptedRows = 1, refusedRows = 1;
  for (const Form& form : forms) {
    // Each row has the same question and answers, so the last cell alone decides whether the row
    // is taken. The question is repeated from row to row, and the checks below don't expect a
    // silent standard error from the accepted table.
    std::string row = "Q,w,x,y,z," + std::string(form.cell) + "\r\n";
    if (*form.answer != '\0') {
      accepted += row;
      ++acceptedRows;
      // The source grows in the order of the accepted rows and always holds a digit, whichever
      // form the cell used: "C", "c" and "y" each end as 3.
      source += Source({"Q", "", "w", "x", "y", "z", form.answer});
    } else {
      refused += row;
      // Raised before the message is put together, because the message names the row just added.
      // The first refused form, "0", is thus row 2, and the eleventh and last, "v", is row 12.
      ++refusedRows;
      reasons += "tovdump: q.csv: row " + std::to_string(refusedRows) + ", column F (correct): \"" +
                 form.cell +
                 "\" names no answer; write 1 to 4, A to D, or the exact text of one of the "
                 "answers\n";
    }
  }
  // Neither run gives -o, so the source is expected on standard output.
  ScratchFolder folder;
  folder.Write("q.csv", accepted);
  CommandResult run = RunTovdump({"--import", "q.csv"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  // The thirteen accepted forms must give thirteen records in order. Comparing the whole output
  // also shows a form that was read as the wrong answer, not just one that was refused.
  EXPECT_EQ(run.output, source) << acceptedRows - 1 << " questions";
  // The same name is used again, so the messages still begin with q.csv. The accepted rows are
  // gone, and the row numbers start over at 2.
  folder.Write("q.csv", refused);
  run = RunTovdump({"--import", "q.csv"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  // Exact equality, so each refused row gives one line, in row order, and nothing else is
  // reported. The last line counts them: refusedRows ends at 12, and less the header row that
  // makes 11 errors.
  EXPECT_EQ(run.errors, reasons + "tovdump: q.csv: " + std::to_string(refusedRows - 1) +
                            " errors; nothing written\n");
}

// Every reason is told, not only the first, so that one run finds them all.
TEST(Import, TellsEveryReasonAtOnce) {
  ScratchFolder folder;
  // Three rows with one fault each, of different kinds and in different columns: a character
  // without a code page 437 byte in A, a bad correct answer in F, and an answer of 50 bytes in B.
  // Stopping at the first bad row, or checking just one kind, would lose a line from the report.
  folder.Write("q.csv", Header + "Q€,a,b,c,d,1\r\nQ,a,b,c,d,9\r\nQ," + std::string(50, 'x') +
                            ",b,c,d,1\r\n");
  CommandResult run = RunTovdump({"--import", "q.csv"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "") << "nothing on standard output either";
  // The reasons follow the order of the rows, and the line that ends the report gives their
  // number. With a single reason that line is plain "nothing written", as the test of a title
  // above the header row shows.
  EXPECT_EQ(run.errors,
            "tovdump: q.csv: row 2, column A (question): character 2 (U+20AC '€') has no byte in "
            "code page 437; --translit replaces such characters with the nearest code page 437 "
            "text (’ as ', “ as \", – as -, … as ...) where there is one\n"
            "tovdump: q.csv: row 3, column F (correct): \"9\" names no answer; write 1 to 4, A to "
            "D, or the exact text of one of the answers\n"
            "tovdump: q.csv: row 4, column B (answer1): is 50 bytes in code page 437; an answer "
            "holds 45\n"
            "tovdump: q.csv: 3 errors; nothing written\n");
}

// A lone - stands for standard input as the operand and for standard output after -o. Messages
// then say "standard input" where a file's name would be.
TEST(Import, ReadsStandardInputAndWritesStandardOutput) {
  ScratchFolder folder;
  // RunCommand's last argument is what the program reads from standard input. --format is needed
  // here because - has no extension to tell the format from.
  CommandResult run = RunCommand({TOVDUMP_BINARY, "--import", "--format", "csv", "-", "-o", "-"},
                                 folder.Path(), Header + "Q,a,b,c,d,1\r\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, Source({"Q", "", "a", "b", "c", "d", "1"}));
  // The same input without --format is refused, although its content is plainly a CSV header row:
  // a table on standard input isn't recognized by what it holds.
  CommandResult unnamed = RunCommand({TOVDUMP_BINARY, "--import", "-"}, folder.Path(), Header);
  EXPECT_EQ(unnamed.status, 1);
  EXPECT_NE(unnamed.errors.find("tovdump: standard input: cannot tell the format"),
            std::string::npos)
      << unnamed.errors;
}

// --shuffle-answers moves the answers of a bank written with answer 1 mostly
// correct so that every place holds two correct answers, leaves "None of the
// above" where it is, and says so; the sources are worked out by hand from
// the generator's numbers for the seeds 1 (the default) and 2.
TEST(Import, ShufflesTheAnswersEvenlyAndSaysSo) {
  ScratchFolder folder;
  // Answer 1 is correct in Q1 to Q5, and Q6, Q7 and Q8 have 2, 3 and 4, which are the counts the
  // report gives as before. Eight questions over four places make two for each place afterwards.
  // Q8 has to stay as it is and so already uses one of the two for place 4.
  folder.Write("q.csv", Header +
                            "Q1,Ruth,Aaron,Mays,Bonds,1\r\n"
                            "Q2,Boston,New York,Chicago,Detroit,1\r\n"
                            "Q3,1927,1936,1941,1961,1\r\n"
                            "Q4,Cy Young,Walter Johnson,Nolan Ryan,Greg Maddux,1\r\n"
                            "Q5,Fenway,Wrigley,Tiger,Shea,1\r\n"
                            "Q6,Three,Four,Five,Six,2\r\n"
                            "Q7,Yankees,Cardinals,Athletics,Giants,3\r\n"
                            "Q8,Cobb,Hornsby,Wagner,None of the above,4\r\n");
  // The digit follows the text of the right answer: Boston was answer 1 of Q2 and is now in place
  // 2, so the digit is 2. A question counts as moved when any of its answers changes place, so Q1
  // counts although Ruth stays first, and Q7 although Athletics stays third. With Q4 unchanged and
  // Q8 left alone, that makes 6 of 8.
  const std::string seed1 =
      Source({"Q1", "", "Ruth", "Aaron", "Bonds", "Mays", "1"}) +
      Source({"Q2", "", "Detroit", "Boston", "New York", "Chicago", "2"}) +
      Source({"Q3", "", "1961", "1927", "1936", "1941", "2"}) +
      // Its place and its other answers' order drawn as they were: not moved.
      Source({"Q4", "", "Cy Young", "Walter Johnson", "Nolan Ryan", "Greg Maddux", "1"}) +
      Source({"Q5", "", "Tiger", "Wrigley", "Shea", "Fenway", "4"}) +
      Source({"Q6", "", "Five", "Six", "Four", "Three", "3"}) +
      Source({"Q7", "", "Giants", "Cardinals", "Athletics", "Yankees", "3"}) +
      Source({"Q8", "", "Cobb", "Hornsby", "Wagner", "None of the above", "4"});
  // A different order from the same input, with the same even spread. Here Q1 is the one that
  // comes out unchanged, so again 6 of 8 have moved.
  const std::string seed2 =
      Source({"Q1", "", "Ruth", "Aaron", "Mays", "Bonds", "1"}) +  // as it was, by chance too
      Source({"Q2", "", "New York", "Detroit", "Chicago", "Boston", "4"}) +
      Source({"Q3", "", "1927", "1961", "1941", "1936", "1"}) +
      Source({"Q4", "", "Nolan Ryan", "Greg Maddux", "Cy Young", "Walter Johnson", "3"}) +
      Source({"Q5", "", "Tiger", "Fenway", "Shea", "Wrigley", "2"}) +
      Source({"Q6", "", "Three", "Five", "Four", "Six", "3"}) +
      Source({"Q7", "", "Yankees", "Athletics", "Cardinals", "Giants", "2"}) +
      Source({"Q8", "", "Cobb", "Hornsby", "Wagner", "None of the above", "4"});
  // Shared by the three runs, since both seeds start from the same bank and end with two correct
  // answers in each place.
  const std::string counts =
      "tovdump: q.csv: correct answers before: 1: 5, 2: 1, 3: 1, 4: 1; after: 1: 2, 2: 2, 3: 2, "
      "4: 2\n";
  // One way of giving the option. source refers to seed1 or seed2 and doesn't copy it, so those
  // strings must be declared before the table and outlive it, as they do here.
  struct Run {
    std::vector<std::string> args;
    const std::string& source;
    const char* moved;  // the first line of the report
  };
  // clang-format off
  const Run runs[] = {
      {{"--shuffle-answers"}, seed1,
       "tovdump: q.csv: answers shuffled with seed 1: 6 of 8 questions moved; left alone: 1 "
       "whose answers refer to each other or to their places\n"},
      {{"--shuffle-answers=1", "-o", "BASEBALL.TXT"}, seed1,  // the default seed, given
       "tovdump: q.csv: answers shuffled with seed 1: 6 of 8 questions moved; left alone: 1 "
       "whose answers refer to each other or to their places\n"},
      {{"--shuffle-answers=2"}, seed2,
       "tovdump: q.csv: answers shuffled with seed 2: 6 of 8 questions moved; left alone: 1 "
       "whose answers refer to each other or to their places\n"},
  };
  // clang-format on
  for (const Run& r : runs) {
    SCOPED_TRACE(r.args.front());
    std::vector<std::string> args{"--import", "q.csv"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    CommandResult run = RunTovdump(args, folder.Path());
    EXPECT_EQ(run.status, 0) << run.errors;
    // The whole of standard error: the line on what moved, then the counts. A note of any other
    // kind would fail the test.
    EXPECT_EQ(run.errors, r.moved + counts);
    // A run with one argument has no -o, so its source is on standard output; the run with more
    // arguments names BASEBALL.TXT. Both runs with seed 1 must give the same source, which shows
    // that leaving the seed out means 1 and that the order can be repeated.
    EXPECT_EQ(r.args.size() == 1 ? run.output : folder.Read("BASEBALL.TXT"), r.source);
  }
}

// The source the import writes is one the compiler accepts as it is.
TEST(Import, TheSourceCompiles) {
  ScratchFolder folder;
  // Two questions that need converting before they fit a record: the first has an accented letter
  // and its correct answer as a letter, the second is long enough to be wrapped over two lines.
  folder.Write("q.csv", Header + "Montréal is in which country?,Canada,France,USA,Belgium,A\r\n" +
                            Text72 + ",a,b,c,d,4\r\n");
  // ASSERT stops the test here on failure, because the next step reads the file this run should
  // have written.
  ASSERT_EQ(RunTovdump({"--import", "q.csv", "-o", "BASEBALL.TXT"}, folder.Path()).status, 0);
  std::string database = CompileWithTovcomp(folder, folder.Read("BASEBALL.TXT"));
  // Two records of 327 bytes. This must hold before the indexing below, whose last index is 653,
  // the final byte of exactly that size.
  ASSERT_EQ(database.size(), 2u * 327u);
  // The question's text begins at offset 2 of its record. The é is the single byte 0x82, so the 11
  // bytes are five letters, that byte and "al is". The expected text is split in two because a hex
  // escape takes as many hex digits as follow it, and the a of "al" would otherwise be read as
  // part of \x82.
  EXPECT_EQ(database.substr(2, 11),
            "Montr\x82"
            "al is");
  // A record's last byte is the correct answer's digit. The cell said A, and what reaches the
  // database is 1.
  EXPECT_EQ(database[326], '1');
  // The same byte of the second record, at 327 + 326 = 653.
  EXPECT_EQ(database[327 + 326], '4');
}

// What the game will show is noted where the operator edits it, and the
// source is still written: a tab kept in a cell, and a question repeated,
// in the spreadsheet's rows (a blank row between them counts as a row).
// --translit writes the nearest code page 437 text, and says what it replaced.
TEST(Import, TranslitReplacesTypographicCharactersAndCountsEachKind) {
  ScratchFolder folder;
  // The ’ stands once in the question and once in answer 3, so its count of 2 shows that
  // replacements are added up over the cells. The row also has a no-break space, which has to
  // become an ordinary one, and a blank at the end of the question, which has to be dropped.
  folder.Write("q.csv", Header + "It’s “Babe” – or… ,a\u00A0b,5 €,c’,d,1\r\n");
  CommandResult run =
      RunTovdump({"--import", "--translit", "q.csv", "-o", "BASEBALL.TXT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  // One line for each kind of character, in the order in which they first appear in the row. The
  // no-break space is given by its code alone, with no glyph before it.
  EXPECT_EQ(run.errors,
            "tovdump: q.csv: replaced ’ (U+2019) with ' 2 times\n"
            "tovdump: q.csv: replaced “ (U+201C) with \" once\n"
            "tovdump: q.csv: replaced ” (U+201D) with \" once\n"
            "tovdump: q.csv: replaced – (U+2013) with - once\n"
            "tovdump: q.csv: replaced … (U+2026) with ... once\n"
            "tovdump: q.csv: replaced U+00A0 with a space once\n"
            "tovdump: q.csv: replaced € (U+20AC) with EUR once\n");
  // A replacement may be longer than its character: … turns into three dots and € into EUR. Both
  // grow within fields that have room for them.
  EXPECT_EQ(folder.Read("BASEBALL.TXT"),
            Source({"It's \"Babe\" - or...", "", "a b", "5 EUR", "c'", "d", "1"}));
}

// --skip-unfit takes a table's rows and a text's questions as a bank's: a
// row or question that cannot be a record is left out with its place and
// reason, and the rest are imported, each still noted at its own place.
TEST(Import, SkipUnfitLeavesOutRowsAndQuestionsOfAnyFault) {
  // Like ImportCase, but with the whole report, because leaving something out is a success that
  // still has to be told.
  struct SkipCase {
    const char* name;
    std::string input;
    std::string errors;  // without "tovdump: NAME: "
    std::string source;
  };
  const SkipCase SkipCases[] = {
      {"q.csv",
       Header + "Q,a,b,c,d,9\r\nGood,a,b,c,d,2\r\nQ," + std::string(50, 'x') +
           ",b,c,d,1\r\nShort,a\r\n",
       "left out row 2, column F (correct): \"9\" names no answer; write 1 to 4, A to D, or the "
       "exact text of one of the answers\n"
       "left out row 4, column B (answer1): is 50 bytes in code page 437; an answer holds 45\n"
       "left out row 5: 2 fields, but the header row has 6\n"
       "1 question taken, 3 left out\n",
       Source({"Good", "", "a", "b", "c", "d", "2"})},
      {"q.txt", "Q\u20AC\n\na\nb\nc\nd\n1\nGood\n\na\nb\nc\nd\n3\n",
       "left out line 1 (question line 1 of question 1): character 2 (U+20AC '\u20AC') has no "
       "byte in code page 437; --translit replaces such characters with the nearest code page "
       "437 text (\u2019 as ', \u201C as \", \u2013 as -, \u2026 as ...) where there is one\n"
       "1 question taken, 1 left out\n",
       Source({"Good", "", "a", "b", "c", "d", "3"})},
  };
  for (const SkipCase& c : SkipCases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.Write(c.name, c.input);
    CommandResult run =
        RunTovdump({"--import", "--skip-unfit", c.name, "-o", "BASEBALL.TXT"}, folder.Path());
    // Questions left out don't make the run fail as long as others are taken.
    EXPECT_EQ(run.status, 0) << run.errors;
    std::string expected;
    // Puts the "tovdump: NAME: " prefix before each line of the case's report. end is the index
    // just past the line's LF, which keeps the LF in the copy and starts the next line there. The
    // report must therefore end with an LF: without one, find gives npos, adding 1 wraps to 0, and
    // the loop would start over without end.
    for (std::size_t at = 0; at < c.errors.size();) {
      std::size_t end = c.errors.find('\n', at) + 1;
      expected += "tovdump: " + std::string(c.name) + ": " + c.errors.substr(at, end - at);
      at = end;
    }
    EXPECT_EQ(run.errors, expected);
    EXPECT_EQ(folder.Read("BASEBALL.TXT"), c.source);
  }
}

// An import through --encoding ends with the characters it decoded beyond
// ASCII, where a wrong encoding stands out: Mac Roman read as CP1252.
TEST(Import, SaysWhatAnEncodingDecoded) {
  // The encoding given to --encoding, and the line that tells what it decoded. The input bytes are
  // the same for both cases, so the line differs just by how they are read.
  struct Decoded {
    const char* encoding;
    const char* line;  // the last line on standard error
  };
  // The input has the byte 0xA7 twice and 0x8E once. Mac Roman reads them as ß and é, CP1252 as §
  // and Ž, so both lines show the counts 2 and 1 with different characters.
  const Decoded DecodedCases[] = {
      {"MACINTOSH", "tovdump: q.csv: decoded from MACINTOSH: \u00DF 2, \u00E9 1\n"},  // ß ß é
      {"CP1252", "tovdump: q.csv: decoded from CP1252: \u00A7 2, \u017D 1\n"},  // § § Ž: mojibake
  };
  for (const Decoded& c : DecodedCases) {
    SCOPED_TRACE(c.encoding);
    ScratchFolder folder;
    // "Weißenburg", "Straße" and "é" as a Mac writes them.
    folder.Write("q.csv", Header +
                              "Wei\xA7"
                              "enburg?,Stra\xA7"
                              "e,\x8E,c,d,1\r\n");
    CommandResult run =
        RunTovdump({"--import", "q.csv", "--encoding", c.encoding, "-o", "B.TXT"}, folder.Path());
    EXPECT_NE(run.errors.find(c.line), std::string::npos) << run.errors;
    // The line comes last unless the import is refused, when "nothing written" follows it. Ž has
    // no byte in code page 437, so the CP1252 reading can't be imported as it stands, and this is
    // the case where the line is most useful to the operator. The exit status isn't checked
    // because the two cases differ in it.
    EXPECT_TRUE(run.errors.ends_with(c.line) || run.errors.ends_with("nothing written\n"));
  }
}

// A title above the header row is skipped with a note; the rows keep the
// numbers the spreadsheet shows.
TEST(Import, SkipsATitleAboveTheHeaderRowAndSaysSo) {
  ScratchFolder folder;
  // Two title rows put the header in row 3 and the questions in rows 4 and 5. The faulty one must
  // be reported as row 5, not as row 2 counted from the header.
  folder.Write("q.csv", "Baseball quiz,,,,,\r\nSpring 2026,,,,,\r\n" + Header +
                            "Q,a,b,c,d,1\r\nQ,a,b,c,d,9\r\n");
  CommandResult run = RunTovdump({"--import", "q.csv", "-o", "BASEBALL.TXT"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  // Exact equality, so a refused import gives its reasons without the note about skipped titles.
  // With one reason, the last line has no count.
  EXPECT_EQ(run.errors,
            "tovdump: q.csv: row 5, column F (correct): \"9\" names no answer; write 1 to 4, A to "
            "D, or the exact text of one of the answers\n"
            "tovdump: q.csv: nothing written\n");
  // With a single title and no faulty row, the import works and the note appears. It names one row
  // here, where the test below has a range.
  folder.Write("q.csv", "Baseball quiz,,,,,\r\n" + Header + "Q,a,b,c,d,1\r\n");
  run = RunTovdump({"--import", "q.csv", "-o", "BASEBALL.TXT"}, folder.Path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "tovdump: q.csv: row 1 above the header row (row 2) skipped, as a title\n");
  EXPECT_EQ(folder.Read("BASEBALL.TXT"), Source({"Q", "", "a", "b", "c", "d", "1"}));
}

// The header row is looked for in the first ten rows with something in
// them, as the manual page says: the tenth is found, the eleventh is not.
TEST(Import, LooksForTheHeaderRowInTheFirstTenRows) {
  // Builds a table with the given number of title rows, so the header is in row titles + 1. Each
  // title has text in its first cell and five empty ones after it, as wide as the header.
  auto titled = [](int titles) {
    std::string table;
    for (int row = 1; row <= titles; ++row) table += "Title " + std::to_string(row) + ",,,,,\r\n";
    return table + Header + "Q,a,b,c,d,1\r\n";
  };
  ScratchFolder folder;
  // Nine titles put the header in row 10, the last one looked at.
  folder.Write("q.csv", titled(9));
  CommandResult tenth = RunTovdump({"--import", "q.csv", "-o", "BASEBALL.TXT"}, folder.Path());
  EXPECT_EQ(tenth.status, 0) << tenth.errors;
  EXPECT_EQ(tenth.errors,
            "tovdump: q.csv: rows 1 to 9 above the header row (row 10) skipped, as a title\n");
  // Ten titles put it in row 11, one too far. The ten rows before it are equally full, one cell
  // each, and the message names the first of them.
  folder.Write("q.csv", titled(10));
  // Written to another name, because BASEBALL.TXT exists from the run before and couldn't show
  // whether this run had written anything.
  CommandResult eleventh = RunTovdump({"--import", "q.csv", "-o", "OTHER.TXT"}, folder.Path());
  EXPECT_EQ(eleventh.status, 1);
  // No row of the first ten names a column: the first, the fullest, is only taken for it.
  EXPECT_TRUE(eleventh.errors.starts_with(
      "tovdump: q.csv: row 1, the fullest of the first rows (none of which names a column the "
      "import reads), taken for the header row, has no column "))
      << eleventh.errors;
  EXPECT_FALSE(folder.Exists("OTHER.TXT"));
}

// A control byte or a repeated question is worth a note but is no reason to refuse: both runs end
// with status 0 and write their source.
TEST(Import, NotesControlBytesAndRepeatsInTheInputsPlaces) {
  ScratchFolder folder;
  // The rows are numbered 2 to 5 with the empty one as row 3, so the repeat of row 2 is at row 5
  // although it is the third question. Its answers differ from those of row 2, which shows that
  // the question's text alone decides what counts as a repeat.
  folder.Write("q.csv", Header + "Q1,a\tb,b,c,d,1\r\n,,,,,\r\nQ2,a,b,c,d,1\r\nQ1,w,x,y,z,2\r\n");
  CommandResult table = RunTovdump({"--import", "q.csv", "-o", "BASEBALL.TXT"}, folder.Path());
  EXPECT_EQ(table.status, 0);
  EXPECT_EQ(table.errors,
            "tovdump: q.csv: row 2: answer 1 holds a tab (0x09), which the game shows as ○\n"
            "tovdump: q.csv: row 5: repeats the question of row 2 word for word, so the game "
            "has it twice: \"Q1\"\n");
  // The first 11 bytes are "Q1" with its line end, the empty second question line, and answer 1
  // with its line end. The tab is still in the answer, so the note doesn't come with a change to
  // the text.
  EXPECT_EQ(folder.Read("BASEBALL.TXT").substr(0, 11), "Q1\r\n\r\na\tb\r\n");
  // The seven-line text is noted by its lines.
  folder.Write("q.txt", Source({"Q1", "", "bell\a", "b", "c", "d", "1"}) +
                            Source({"Q1", "", "a", "b", "c", "d", "2"}));
  CommandResult text = RunTovdump({"--import", "q.txt", "-o", "OTHER.TXT"}, folder.Path());
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.errors,
            "tovdump: q.txt: line 3 (answer 1 of question 1) holds a bell (BEL, 0x07), which "
            "the game shows as •\n"
            "tovdump: q.txt: line 8: repeats the question of line 1 word for word, so the game "
            "has it twice: \"Q1\"\n");
}

}  // namespace
