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

// The three questions of every sample, as the source holds them (code page
// 437: 0x82 is é).
const std::string Baseball =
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
const std::string Escapes = Source({"Box score: home 3 = away 2 {inning 9}. Final?", "",
                                    "Home#1 wins", "Away ~2", "Tie", "Rain", "1"});

// Open Trivia DB's questions, the correct answer first, as the file has no
// positions and --keep-answer-order asks; its entities decoded.
const std::string Trivia =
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
const std::string Moodle =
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
const std::string Formats =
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
const std::string Entities = Source({"What is \xE4 of 6 \xF6 3 \xF1 \xAB?", "", "2\xF8", "\xE0",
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
const SampleCase Samples[] = {
    {"Aiken by its content, saved as .txt", "baseball_aiken.txt", "bank.txt", {}, Baseball},
    {"Aiken named by --format", "baseball_aiken.txt", "bank.dat", {"--format", "aiken"},
     Baseball},
    {"GIFT: comments, a category, titles, feedback, weights, [html] and escapes",
     "baseball.gift", "bank.gift", {}, Baseball + Escapes},
    {"GIFT saved as .txt, by its content", "baseball.gift", "bank.txt", {},
     Baseball + Escapes},
    {"Moodle XML: a category, CDATA, HTML, entities, escaped tags, plain text",
     "baseball_moodle.xml", "bank.xml", {}, Moodle},
    {"Open Trivia DB's JSON, &quot; and &#039; decoded", "baseball_opentdb.json", "bank.json",
     {"--keep-answer-order"}, Trivia},
    {"Open Trivia DB's bare list, by --format", "opentdb_list.txt", "bank.txt",
     {"--format", "opentdb", "--keep-answer-order"}, Source({"Who's on first?", "", "Who", "What", "I Don't Know", "Why",
                                      "1"})},
    {"Open Trivia DB's url3986 encoding, told and noted", "baseball_opentdb_url3986.json",
     "bank.json", {"--keep-answer-order"}, Trivia,
     "read in Open Trivia DB's url3986 encoding (percent-encoded, spaces as %20)"},
    {"Open Trivia DB's urlLegacy encoding, told and noted", "baseball_opentdb_urllegacy.json",
     "bank.json", {"--keep-answer-order"}, Trivia,
     "read in Open Trivia DB's urlLegacy encoding (percent-encoded, spaces as +)"},
    {"Open Trivia DB's base64 encoding, told and noted", "baseball_opentdb_base64.json",
     "bank.json", {"--keep-answer-order"}, Trivia,
     "read in Open Trivia DB's base64 encoding (each text base64 of its UTF-8)"},
    {"Open Trivia DB's encoding named by the option", "baseball_opentdb_base64.json",
     "bank.json", {"--opentdb-encoding", "base64", "--keep-answer-order"}, Trivia},
    {"Open Trivia DB: HTML's whole table of references", "entities_opentdb.json", "bank.json",
     {"--keep-answer-order"}, Entities},
    {"Moodle XML: markdown, each answer's own format, entities, an image",
     "formats_moodle.xml", "bank.xml", {}, Formats,
     "question 3, line 57: an image left out"},
    {"GIFT: [markdown], [moodle], [html] with an image, plain text as it is", "formats.gift",
     "bank.gift", {}, Formats + Source({"Is **5** &lt; 6?", "", "Yes", "No", "Maybe", "Never",
                                         "1"}),
     "question 3, line 13: an image left out"},
    {"Aiken: blank lines within a question, ANSWER: B) and C.", "sloppy_aiken.txt", "bank.txt",
     {}, Source({"Who hit 755 home runs?", "", "Babe Ruth", "Hank Aaron", "Willie Mays",
                 "Barry Bonds", "2", "How many strikes make an out?", "", "Two", "Four", "Three",
                 "Five", "3"})},
};
// clang-format on

TEST(BankImport, EachSampleMakesTheSameSource) {
  for (const SampleCase& c : Samples) {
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

// Open Trivia DB puts every correct answer first, its author having chosen
// no order: the import spreads them as --shuffle-answers does with its
// default seed and says so; a seed of the operator's own is taken as given,
// and --keep-answer-order keeps them at 1. A bank's questions are named by
// their own places in the import's notes.
TEST(BankImport, AnswersWithoutAnOrderAreSpreadAndNotesTakeBanksAsAnyImport) {
  ScratchFolder folder;
  folder.Write("bank.json", Fixture("baseball_opentdb.json"));
  CommandResult run = RunTovdump({"--import", "bank.json", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string spread =
      "tovdump: bank.json: the input gives each right answer first, in no order of its "
      "author's: the answers are spread over 1 to 4 as --shuffle-answers does "
      "(--keep-answer-order keeps the right answer at 1)\n";
  EXPECT_EQ(run.errors, spread +
                            "tovdump: bank.json: answers shuffled with seed 1: 3 of 3 questions "
                            "moved\n"
                            "tovdump: bank.json: correct answers before: 1: 3, 2: 0, 3: 0, 4: 0; "
                            "after: 1: 1, 2: 0, 3: 1, 4: 1\n");
  std::string spreadSource = folder.Read("OUT");
  EXPECT_NE(spreadSource, Trivia);
  // --diff reads the bank as the import writes it: the same questions.
  run = RunTovdump({"--diff", "OUT", "bank.json"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find("the same questions, in the same order"), std::string::npos)
      << run.output;
  // The default seed's source, as --shuffle-answers gives it, without the note.
  run = RunTovdump({"--import", "--shuffle-answers", "bank.json", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors.find("in no order"), std::string::npos) << run.errors;
  EXPECT_EQ(folder.Read("OUT"), spreadSource);
  run = RunTovdump({"--import", "--shuffle-answers=7", "bank.json"}, folder.Path());
  EXPECT_NE(run.errors.find("answers shuffled with seed 7"), std::string::npos) << run.errors;
  run = RunTovdump({"--import", "--keep-answer-order", "bank.json"}, folder.Path());
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output, Trivia);
  // An author's own order is kept, and when more than half of the correct
  // answers stand in one place, that is noted with the way to spread them.
  folder.Write("bank.gift",
               "A {=a ~b ~c ~d}\n\nB {=a ~b ~c ~d}\n\nC {~a ~b =c ~d}\n\nD {=a ~b ~c ~d}\n");
  run = RunTovdump({"--import", "bank.gift", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "tovdump: bank.gift: the correct answer is answer 1 in 3 of 4 questions, and a player "
            "soon learns it; --shuffle-answers spreads them evenly over 1 to 4\n");
  EXPECT_EQ(folder.Read("OUT").substr(0, 20),
            Source({"A", "", "a", "b", "c", "d", "1"}).substr(0, 20));
  run = RunTovdump({"--import", "--shuffle-answers", "bank.gift", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.errors.find("a player soon learns"), std::string::npos) << run.errors;
  // Half at one place is no note.
  folder.Write("bank.gift",
               "A {=a ~b ~c ~d}\n\nB {=a ~b ~c ~d}\n\nC {~a ~b =c ~d}\n\nD {~a =b ~c ~d}\n");
  run = RunTovdump({"--import", "bank.gift", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.errors, "");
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
  } Cases[] = {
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
  for (const auto& c : Cases) {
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

// With --skip-unfit, a question whose text cannot be told is left out with
// its reason, as one of another shape is, and the rest imported.
TEST(BankImport, TextsThatCannotBeToldAreLeftOutOnRequest) {
  ScratchFolder folder;
  folder.Write("bank.gift", Fixture("tilde_equals.gift") +
                                "\nGood? {=a ~b ~c ~d}\n\n[html]Bad &bogus; {=a ~b ~c ~d}\n");
  CommandResult run =
      RunTovdump({"--import", "--skip-unfit", "bank.gift", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "tovdump: bank.gift: left out question 1, line 2: answer 2: ~= is a wrong mark "
            "followed by a right one; write = alone\n"
            "tovdump: bank.gift: left out question 3, line 11: &bogus; names no character, so "
            "the text cannot be told; write it as it should read\n"
            "tovdump: bank.gift: 1 question taken, 2 left out\n");
  EXPECT_EQ(folder.Read("OUT"), Source({"Good?", "", "a", "b", "c", "d", "1"}));
}

// --translit reads every input alike, banks too, and in any locale gives the
// same bytes: curly quotes, letters code page 437 lacks as those without
// their marks (a Portuguese ã, a Romanian Ș, a Polish ł), a ligature as its
// letters, a letter and its mark written apart as the letter code page 437
// has (é); each kind counted. An emoji has no replacement and is named.
TEST(BankImport, TranslitReadsEveryBankAlikeInAnyLocale) {
  const std::string question = "Jo\u00E3o\u2019s \u201Cbest\u201D caf\u0065\u0301?";
  const std::vector<std::string> answers{"\u0218tef\u0103n", "\u0141\u00F3d\u017A", "\uFB01sh",
                                         "\u00C1gua"};
  const std::string expected = Source({"Joao's \"best\" caf\x82?", "", "Stefan",
                                       "L\xA2"
                                       "dz",
                                       "fish", "Agua", "1"});
  struct Bank {
    const char* name;
    std::string text;
  };
  const Bank Banks[] = {
      {"b.txt", question + "\nA. " + answers[0] + "\nB. " + answers[1] + "\nC. " + answers[2] +
                    "\nD. " + answers[3] + "\nANSWER: A\n"},
      {"b.gift", question + " {=" + answers[0] + " ~" + answers[1] + " ~" + answers[2] + " ~" +
                     answers[3] + "}\n"},
      {"b.json", R"({"results": [{"type": "multiple", "question": ")" + question +
                     R"(", "correct_answer": ")" + answers[0] + R"(", "incorrect_answers": [")" +
                     answers[1] + R"(", ")" + answers[2] + R"(", ")" + answers[3] + R"("]}]})"},
      {"b.xml", R"(<quiz><question type="multichoice"><questiontext format="plain_text"><text>)" +
                    question + R"(</text></questiontext><answer fraction="100"><text>)" +
                    answers[0] + R"(</text></answer><answer fraction="0"><text>)" + answers[1] +
                    R"(</text></answer><answer fraction="0"><text>)" + answers[2] +
                    R"(</text></answer><answer fraction="0"><text>)" + answers[3] +
                    "</text></answer></question></quiz>"},
  };
  for (const Bank& bank : Banks) {
    SCOPED_TRACE(bank.name);
    ScratchFolder folder;
    folder.Write(bank.name, bank.text);
    std::vector<CommandResult> runs;
    for (const char* locale : {"LC_ALL=C", "LC_ALL=C.UTF-8"}) {
      runs.push_back(RunCommand({"env", locale, TOVDUMP_BINARY, "--import", "--translit",
                                 "--keep-answer-order", bank.name},
                                folder.Path()));
      EXPECT_EQ(runs.back().status, 0) << runs.back().errors;
    }
    EXPECT_EQ(runs[0].output, expected);
    EXPECT_EQ(runs[1].output, runs[0].output);
    EXPECT_EQ(runs[1].errors, runs[0].errors);
    EXPECT_NE(runs[0].errors.find("replaced \u00E3 (U+00E3) with a once"), std::string::npos)
        << runs[0].errors;
    EXPECT_NE(runs[0].errors.find("replaced \uFB01 (U+FB01) with fi once"), std::string::npos);
  }
  ScratchFolder folder;
  folder.Write("b.gift", "Sun or \U0001F600? {=a ~b ~c ~d}\n");
  CommandResult run = RunTovdump({"--import", "--translit", "b.gift"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("character 8 (U+1F600 '\U0001F600') has no byte in code page 437 "
                            "and no replacement"),
            std::string::npos)
      << run.errors;
}

// Several banks at once: each read by its own format, their questions
// joined in order; a repeat across them is noted as one within a bank is,
// naming the other bank; Open Trivia DB's answers are spread on their own;
// every reason names its file, and one bank's refusal writes nothing.
TEST(BankImport, SeveralBanksAreJoinedInOrder) {
  ScratchFolder folder;
  folder.Write("a.gift", "First? {~a =b ~c ~d}\n\nShared? {=a ~b ~c ~d}\n");
  folder.Write("b.txt", "Shared?\nA. w\nB. x\nC. y\nD. z\nANSWER: C\n");
  folder.Write("c.json", R"([{"question": "Last?", "correct_answer": "r",)"
                         R"( "incorrect_answers": ["s", "t", "u"]}])");
  CommandResult run =
      RunTovdump({"--import", "a.gift", "b.txt", "c.json", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "tovdump: b.txt: question 1, line 1: repeats the question of a.gift, question 2, "
            "line 3 word for word, so the game has it twice: \"Shared?\"\n"
            "tovdump: c.json: the input gives each right answer first, in no order of its "
            "author's: the answers are spread over 1 to 4 as --shuffle-answers does "
            "(--keep-answer-order keeps the right answer at 1)\n"
            "tovdump: c.json: answers shuffled with seed 1: 1 of 1 question moved\n"
            "tovdump: c.json: correct answers before: 1: 1, 2: 0, 3: 0, 4: 0; after: 1: 0, 2: 0, "
            "3: 1, 4: 0\n");
  std::string source = folder.Read("OUT");
  EXPECT_TRUE(source.starts_with(
      Source({"First?", "",  "a",       "b", "c", "d", "2", "Shared?", "",  "a",     "b", "c",
              "d",      "1", "Shared?", "",  "w", "x", "y", "z",       "3", "Last?", ""})))
      << source;
  // The reasons of each bank under its own name; nothing written.
  folder.Write("b.txt", "Shared?\nA. w\nB. " + std::string(46, 'x') + "\nC. y\nD. z\nANSWER: C\n");
  folder.Write("c.json", "[{");
  run = RunTovdump({"--import", "a.gift", "b.txt", "c.json", "-o", "NEW"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("tovdump: b.txt: question 1, line 1, answer 2: is 46 bytes"),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("tovdump: b.txt: nothing written\n"), std::string::npos);
  EXPECT_NE(run.errors.find("tovdump: c.json: "), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("tovdump: a.gift: "), std::string::npos) << run.errors;
  EXPECT_FALSE(folder.Exists("NEW"));
}

struct RefusalCase {
  const char* why;
  const char* name;
  std::string input;
  const char* complaint;  // the whole line on standard error, without "tovdump: NAME: "
};

const std::string RefusedTail =
    "; only questions of four answers, one of them right, are "
    "imported (--skip-unfit leaves the others out)";

// clang-format off
const RefusalCase Refusals[] = {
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
  for (const RefusalCase& c : Refusals) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    std::string name = c.name;
    folder.Write(c.name, c.input + (name.ends_with(".gift")   ? gift
                                    : name.ends_with(".json") ? trivia
                                    : name.ends_with(".xml")  ? moodle
                                                              : aiken));
    CommandResult run =
        RunTovdump({"--import", "--keep-answer-order", c.name, "-o", "OUT"}, folder.Path());
    std::string prefix = "tovdump: " + std::string(c.name) + ": ";
    EXPECT_EQ(run.status, 1);
    std::string refusal = prefix;
    refusal.append(c.complaint).append(RefusedTail).append("\n");
    refusal.append(prefix).append("nothing written\n");
    EXPECT_EQ(run.errors, refusal);
    EXPECT_FALSE(folder.Exists("OUT"));
    run = RunTovdump({"--import", "--keep-answer-order", "--skip-unfit", c.name, "-o", "OUT"},
                     folder.Path());
    EXPECT_EQ(run.status, 0);
    std::string leftOut = prefix;
    leftOut.append("left out ").append(c.complaint).append("\n");
    leftOut.append(prefix).append("1 question taken, 1 left out\n");
    EXPECT_EQ(run.errors, leftOut);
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
            "tovdump: b.txt: 3 errors; nothing written\n");
  EXPECT_FALSE(folder.Exists("OUT"));
}

// --skip-unfit leaves out any question that cannot become a record, whatever
// the reason (its shape, a field too long, a character with no byte), in one
// block with the place and reason of each, then how many were taken and left
// out; the block is told when nothing is left to take too, and then nothing
// is written. What keeps the whole file from being read is still an error.
TEST(BankImport, SkipUnfitLeavesOutEveryQuestionThatCannotBeARecord) {
  ScratchFolder folder;
  folder.Write("b.gift", "Good? {=a ~b ~c ~d}\n\nLong? {=" + std::string(46, 'x') +
                             " ~b ~c ~d}\n\nPrice in \u20AC? {=a ~b ~c ~d}\n\nSky? {T}\n\n"
                             "Also good? {~a =b ~c ~d}\n");
  CommandResult run =
      RunTovdump({"--import", "--skip-unfit", "b.gift", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "tovdump: b.gift: left out question 4, line 7: is a true/false question\n"
            "tovdump: b.gift: left out question 2, line 3, answer 1: is 46 bytes in code page "
            "437; an answer holds 45\n"
            "tovdump: b.gift: left out question 3, line 5, the question: character 10 (U+20AC "
            "'\u20AC') has no byte in code page 437; --translit replaces such characters with "
            "the nearest code page 437 text (\u2019 as ', \u201C as \", \u2013 as -, \u2026 as "
            "...) where there is one\n"
            "tovdump: b.gift: 2 questions taken, 3 left out\n");
  EXPECT_EQ(folder.Read("OUT"), Source({"Good?", "", "a", "b", "c", "d", "1", "Also good?", "", "a",
                                        "b", "c", "d", "2"}));
  // Nothing left: the reasons are still told, then why nothing was written.
  folder.Write("b.gift", "Sky? {T}\n\nLong? {=" + std::string(46, 'x') + " ~b ~c ~d}\n");
  run = RunTovdump({"--import", "--skip-unfit", "b.gift", "-o", "NONE"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "tovdump: b.gift: no questions: the bank holds none that the import takes\n"
            "tovdump: b.gift: left out question 1, line 1: is a true/false question\n"
            "tovdump: b.gift: left out question 2, line 3, answer 1: is 46 bytes in code page "
            "437; an answer holds 45\n"
            "tovdump: b.gift: 0 questions taken, 2 left out\n"
            "tovdump: b.gift: nothing written\n");
  EXPECT_FALSE(folder.Exists("NONE"));
}

// Without --skip-unfit every reason is told, however many, and counted at
// the end: a bank of 120 questions too long for their answers gives 120.
TEST(BankImport, EveryErrorIsToldWithTheirCount) {
  ScratchFolder folder;
  std::string bank;
  for (int at = 0; at < 120; ++at)
    bank += "Q" + std::to_string(at) + "? {=" + std::string(50, 'x') + " ~b ~c ~d}\n\n";
  folder.Write("b.gift", bank);
  CommandResult run = RunTovdump({"--import", "b.gift", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  std::size_t lines = 0;
  for (char c : run.errors) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 121u) << run.errors;
  EXPECT_NE(run.errors.find("question 120, line 239, answer 1: is 50 bytes"), std::string::npos);
  EXPECT_TRUE(run.errors.ends_with("tovdump: b.gift: 120 errors; nothing written\n"));
  EXPECT_EQ(run.errors.find(" more\n"), std::string::npos);
}

}  // namespace
