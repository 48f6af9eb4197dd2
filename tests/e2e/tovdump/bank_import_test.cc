// SPDX-License-Identifier: MIT
// tovdump --import of the question banks that quiz platforms share: each
// committed sample made into the source the bytes below spell out by hand,
// the questions of another shape refused or left out on request, and an
// Aiken bank saved as .txt told from the seven-line format.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TOVCOMP_FIXTURES) + "/banks/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << name;
  return bytes.str();
}

// The source lines of questions, with CR LF line ends.
std::string Source(const std::vector<std::string>& lines) {
  std::string source;
  for (const std::string& line : lines) source += line + "\r\n";
  return source;
}

// The three questions of every sample, as the source holds them (code page
// 437: 0x82 is é).
const std::string kBaseball =
    Source({"Which team did Montr\x82"
            "al lose in 2004?",
            "",
            "Expos",
            "Royals",
            "Alouettes",
            "Canadiens",
            "1",
            "Who hit 755 home runs",
            "before 2007?",
            "Babe Ruth",
            "Hank Aaron",
            "Willie Mays",
            "Barry Bonds",
            "2",
            "How many strikes make an out?",
            "",
            "Two",
            "Four",
            "Three",
            "Five",
            "3"});

// The question of GIFT's escapes.
const std::string kEscapes = Source({"Box score: home 3 = away 2 {inning 9}. Final?", "",
                                     "Home#1 wins", "Away ~2", "Tie", "Rain", "1"});

// Open Trivia DB's questions, the correct answer first, as the file has no
// positions; its entities decoded.
const std::string kTrivia =
    Source({"Which team did Montr\x82"
            "al lose in 2004?",
            "",
            "Expos",
            "Royals",
            "Alouettes",
            "Canadiens",
            "1",
            "Who hit 755 home runs before 2007?",
            "",
            "Hank Aaron",
            "Babe Ruth",
            "Willie Mays",
            "Barry Bonds",
            "1",
            "What is \"three strikes\" in baseball's rules?",
            "",
            "An out",
            "A walk",
            "A balk",
            "A run",
            "1"});

// Moodle XML's questions: HTML made text, its line break a blank.
const std::string kMoodle =
    Source({"Which team did Montr\x82"
            "al lose in 2004?",
            "",
            "Expos",
            "Royals",
            "Alouettes",
            "Canadiens",
            "1",
            "Who hit 755 home runs before 2007?",
            "",
            "Babe Ruth",
            "Hank Aaron",
            "Willie Mays",
            "Barry Bonds",
            "2",
            "How many strikes make an out?",
            "",
            "Two",
            "Four",
            "Three",
            "Five",
            "3"});

// The questions of each text format's sample (formats_moodle.xml,
// formats.gift): markdown's marks and HTML's references give their text,
// in code page 437 (0xE4 is Σ, 0xF6 ÷, 0xF1 ±, 0xAB ½, 0xE0 α, 0xF8 °,
// 0x82 é, 0xA4 ñ, 0xE3 π).
const std::string kFormats =
    Source({"Which team did Montr\x82"
            "al lose in 2004?",
            "",
            "Expos",
            "Royals",
            "Alouettes & Co.",
            "Canadiens",
            "1",
            "\xE4 of 6 \xF6 3 \xF1 \xAB?",
            "",
            "\xE0",
            "2\xF8",
            "Qu\x82 a\xA4o",
            "\xE3's",
            "2",
            "Whose glove is this?",
            "",
            "Ruth's",
            "Mays'",
            "Bonds'",
            "Aaron's",
            "4"});

// Open Trivia DB's references from HTML's whole table, as entities_opentdb.json
// holds them (0xE1 ß, 0x80 Ç, 0xA8 ¿, 0x87 ç; &lrm; shows nothing).
const std::string kEntities = Source({"What is \xE4 of 6 \xF6 3 \xF1 \xAB?", "", "2\xF8", "\xE0",
                                      "Qu\x82 a\xA4o", "\xE3's", "1",
                                      "Who sang \"Stra\xE1"
                                      "e\"?",
                                      "",
                                      "\x80"
                                      "a",
                                      "\xA8Qui\x82n?", "Ni\xA4o", "Fran\x87ois", "1"});

struct SampleCase {
  const char* why;
  const char* fixture;
  const char* name;  // the name it is imported under
  std::vector<std::string> args;
  std::string source;
  std::string notes = {};  // standard error, each line after "tovdump: NAME: "
};

// clang-format off
const SampleCase kSamples[] = {
    {"Aiken by its content, saved as .txt", "baseball_aiken.txt", "bank.txt", {}, kBaseball},
    {"Aiken named by --format", "baseball_aiken.txt", "bank.dat", {"--format", "aiken"},
     kBaseball},
    {"GIFT: comments, a category, titles, feedback, weights, [html] and escapes",
     "baseball.gift", "bank.gift", {}, kBaseball + kEscapes},
    {"GIFT saved as .txt, by its content", "baseball.gift", "bank.txt", {},
     kBaseball + kEscapes},
    {"Moodle XML: a category, CDATA, HTML, entities, escaped tags, plain text",
     "baseball_moodle.xml", "bank.xml", {}, kMoodle},
    {"Open Trivia DB's JSON, &quot; and &#039; decoded", "baseball_opentdb.json", "bank.json",
     {}, kTrivia},
    {"Open Trivia DB's bare list, by --format", "opentdb_list.txt", "bank.txt",
     {"--format", "opentdb"}, Source({"Who's on first?", "", "Who", "What", "I Don't Know", "Why",
                                      "1"})},
    {"Open Trivia DB's url3986 encoding, told and noted", "baseball_opentdb_url3986.json",
     "bank.json", {}, kTrivia,
     "read in Open Trivia DB's url3986 encoding (percent-encoded, spaces as %20)"},
    {"Open Trivia DB's urlLegacy encoding, told and noted", "baseball_opentdb_urllegacy.json",
     "bank.json", {}, kTrivia,
     "read in Open Trivia DB's urlLegacy encoding (percent-encoded, spaces as +)"},
    {"Open Trivia DB's base64 encoding, told and noted", "baseball_opentdb_base64.json",
     "bank.json", {}, kTrivia,
     "read in Open Trivia DB's base64 encoding (each text base64 of its UTF-8)"},
    {"Open Trivia DB's encoding named by the option", "baseball_opentdb_base64.json",
     "bank.json", {"--opentdb-encoding", "base64"}, kTrivia},
    {"Open Trivia DB: HTML's whole table of references", "entities_opentdb.json", "bank.json",
     {}, kEntities},
    {"Moodle XML: markdown, each answer's own format, entities, an image",
     "formats_moodle.xml", "bank.xml", {}, kFormats,
     "question 3, line 57: an image left out"},
    {"GIFT: [markdown], [moodle], [html] with an image, plain text as it is", "formats.gift",
     "bank.gift", {}, kFormats + Source({"Is **5** &lt; 6?", "", "Yes", "No", "Maybe", "Never",
                                         "1"}),
     "question 3, line 13: an image left out"},
    {"Aiken: blank lines within a question, ANSWER: B) and C.", "sloppy_aiken.txt", "bank.txt",
     {}, Source({"Who hit 755 home runs?", "", "Babe Ruth", "Hank Aaron", "Willie Mays",
                 "Barry Bonds", "2", "How many strikes make an out?", "", "Two", "Four", "Three",
                 "Five", "3"})},
};
// clang-format on

TEST(BankImport, EachSampleMakesTheSameSource) {
  for (const SampleCase& c : kSamples) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write(c.name, Fixture(c.fixture));
    std::vector<std::string> args{"--import", c.name, "-o", "BASEBALL.TXT"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult run = RunTovdump(args, folder.Path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors,
              c.notes.empty() ? "" : "tovdump: " + std::string(c.name) + ": " + c.notes + "\n");
    EXPECT_EQ(folder.Read("BASEBALL.TXT"), c.source);
  }
}

// The seven lines of an Aiken question and its blank are seven lines of the
// source too; taken for them, its correct answer would be empty.
TEST(BankImport, AnAikenTxtIsNotTakenForTheSevenLineFormat) {
  ScratchFolder folder;
  folder.Write("bank.txt", "Q?\nA. Expos\nB. b\nC. c\nD. d\nANSWER: A\n\n");
  CommandResult run = RunTovdump({"--import", "bank.txt"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, Source({"Q?", "", "Expos", "b", "c", "d", "1"}));
  // Told it is the seven-line format, it is read as that.
  run = RunTovdump({"--import", "--format", "text", "bank.txt"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, Source({"Q?", "A. Expos", "B. b", "C. c", "D. d", "ANSWER: A", ""}));
}

// Open Trivia DB puts every correct answer first; --shuffle-answers evens
// them out as for any import, and a bank's questions are named by their own
// places in the import's notes.
TEST(BankImport, TheShuffleAndTheNotesTakeBanksAsAnyImport) {
  ScratchFolder folder;
  folder.Write("bank.json", Fixture("baseball_opentdb.json"));
  CommandResult run = RunTovdump({"--import", "--shuffle-answers", "bank.json"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("correct answers before: 1: 3, 2: 0, 3: 0, 4: 0; after: "),
            std::string::npos)
      << run.errors;
  folder.Write("bank.gift", "Q {=a ~b ~c ~d}\n\n// again\nQ {~a =b ~c ~d}\n");
  run = RunTovdump({"--import", "bank.gift", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors,
            "tovdump: bank.gift: question 2, line 4: repeats the question of question 1, line 1 "
            "word for word, so the game has it twice: \"Q\"\n");
}

// What a bank's text cannot be made of is refused by question, and nothing
// is written: never an empty answer, never a reference left as it was.
TEST(BankImport, TextsThatCannotBeToldAreRefused) {
  const struct {
    const char* fixture;
    const char* name;
    std::vector<std::string> args;
    const char* complaint;
  } kCases[] = {
      {"xxe_moodle.xml",
       "bank.xml",
       {},
       "question 1, line 6: &xxe; stands for the text of another file, which is never read, so "
       "the text cannot be told; write it as it should read"},
      {"tilde_equals.gift",
       "bank.gift",
       {},
       "question 1, line 2: answer 2: ~= is a wrong mark followed by a right one; write = alone"},
      {"opentdb_list.txt",
       "bank.json",
       {"--opentdb-encoding", "base64"},
       "question 1: its \"question\" is not in the base64 encoding"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fixture);
    ScratchFolder folder;
    folder.Write(c.name, Fixture(c.fixture));
    std::vector<std::string> args{"--import", c.name, "-o", "OUT"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult run = RunTovdump(args, folder.Path());
    std::string prefix = "tovdump: " + std::string(c.name) + ": ";
    EXPECT_EQ(run.status, 1);
    std::string refusal = prefix;
    refusal.append(c.complaint).append("\n").append(prefix).append("nothing written\n");
    EXPECT_EQ(run.errors, refusal);
    EXPECT_FALSE(folder.Exists("OUT"));
  }
}

struct RefusalCase {
  const char* why;
  const char* name;
  std::string input;
  const char* complaint;  // the whole line on standard error, without "tovdump: NAME: "
};

const std::string kRefusedTail =
    "; only questions of four answers, one of them right, are "
    "imported (--skip-unfit leaves the others out)";

// clang-format off
const RefusalCase kRefusals[] = {
    {"Aiken: true/false", "b.txt", "T?\nA. True\nB. False\nANSWER: A\n",
     "question 1, line 1: is a true/false question"},
    {"Aiken: three options", "b.txt", "Q?\nA. a\nB. b\nC. c\nANSWER: C\n",
     "question 1, line 1: has three answers"},
    {"Aiken: two right answers", "b.txt", "Q?\nA. a\nB. b\nC. c\nD. d\nANSWER: A, C\n",
     "question 1, line 1: has several right answers"},
    {"GIFT: true/false", "b.gift", "Sky blue? {T}\n", "question 1, line 1: is a true/false question"},
    {"GIFT: essay", "b.gift", "// an essay\n::E::Tell of 1927.{}\n",
     "question 1, line 2: is an essay question"},
    {"GIFT: matching", "b.gift", "Pair {=Ruth -> Yankees =Aaron -> Braves}\n",
     "question 1, line 1: is a matching question"},
    {"GIFT: three options", "b.gift", "Q {=a ~b ~c}\n", "question 1, line 1: has three answers"},
    {"GIFT: two right answers", "b.gift", "Q {~%50%a ~%50%b ~c ~d}\n",
     "question 1, line 1: has several right answers"},
    {"Moodle XML: true/false", "b.xml",
     R"(<?xml version="1.0"?><quiz><question type="truefalse"><questiontext><text>Q</text>)"
     R"(</questiontext><answer fraction="100"><text>true</text></answer></question>)",
     "question 1, line 1: is a true/false question"},
    {"Moodle XML: essay", "b.xml",
     "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"essay\"><questiontext><text>Q</text>"
     "</questiontext></question>",
     "question 1, line 3: is an essay question"},
    {"Moodle XML: two right answers", "b.xml",
     R"(<quiz><question type="multichoice"><questiontext><text>Q</text></questiontext>)"
     R"(<single>false</single><answer fraction="50"><text>a</text></answer>)"
     R"(<answer fraction="50"><text>b</text></answer><answer fraction="0"><text>c</text>)"
     R"(</answer><answer fraction="0"><text>d</text></answer></question>)",
     "question 1, line 1: has several right answers"},
    {"Open Trivia DB: true/false", "b.json",
     R"([{"type": "boolean", "question": "Q", "correct_answer": "True",)"
     R"( "incorrect_answers": ["False"]},)",
     "question 1: is a true/false question"},
};
// clang-format on

TEST(BankImport, QuestionsOfAnotherShapeAreRefusedOrLeftOut) {
  const std::string aiken = "\n\nGood?\nA. a\nB. b\nC. c\nD. d\nANSWER: D\n";
  const std::string gift = "\n\nGood? {~a ~b ~c =d}\n";
  const std::string trivia =
      R"({"question": "Good?", "correct_answer": "d", "incorrect_answers": ["a", "b", "c"]}])";
  std::string moodle = R"(<question type="multichoice"><questiontext><text>Good?</text>)"
                       R"(</questiontext>)";
  for (const char* answer : {"a", "b", "c"}) {
    moodle += R"(<answer fraction="0"><text>)" + std::string(answer) + "</text></answer>";
  }
  moodle += R"(<answer fraction="100"><text>d</text></answer></question></quiz>)";
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    std::string name = c.name;
    folder.Write(c.name, c.input + (name.ends_with(".gift")   ? gift
                                    : name.ends_with(".json") ? trivia
                                    : name.ends_with(".xml")  ? moodle
                                                              : aiken));
    CommandResult run = RunTovdump({"--import", c.name, "-o", "OUT"}, folder.Path());
    std::string prefix = "tovdump: " + std::string(c.name) + ": ";
    EXPECT_EQ(run.status, 1);
    std::string refusal = prefix;
    refusal.append(c.complaint).append(kRefusedTail).append("\n");
    refusal.append(prefix).append("nothing written\n");
    EXPECT_EQ(run.errors, refusal);
    EXPECT_FALSE(folder.Exists("OUT"));
    run = RunTovdump({"--import", "--skip-unfit", c.name, "-o", "OUT"}, folder.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, prefix + "left out " + c.complaint + "\n");
    EXPECT_EQ(folder.Read("OUT"), name.ends_with(".json")
                                      ? Source({"Good?", "", "d", "a", "b", "c", "1"})
                                      : Source({"Good?", "", "a", "b", "c", "d", "4"}));
  }
}

// What keeps a bank from being read, and a field the source cannot hold, are
// named with the question, its line and the field.
TEST(BankImport, NamesTheQuestionLineAndField) {
  ScratchFolder folder;
  folder.Write("b.txt", "Price in €?\nA. a\nB. " + std::string(46, 'b') +
                            "\nC. c\nD. d\nANSWER: A\n\nQ?\nA. a\nB. b\nANSWER: Q\n");
  CommandResult run = RunTovdump({"--import", "b.txt", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "tovdump: b.txt: question 2, line 8: ANSWER: Q at line 11 names no option\n"
            "tovdump: b.txt: question 1, line 1, the question: character 10 (U+20AC '€') has "
            "no byte in code page 437; --translit replaces such characters with the nearest "
            "code page 437 text (’ as ', “ as \", – as -, … as ...) where there is one\n"
            "tovdump: b.txt: question 1, line 1, answer 2: is 46 bytes in code page 437; an "
            "answer holds 45\n"
            "tovdump: b.txt: nothing written\n");
  EXPECT_FALSE(folder.Exists("OUT"));
}

}  // namespace
