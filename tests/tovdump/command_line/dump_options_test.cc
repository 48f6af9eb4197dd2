// SPDX-License-Identifier: MIT
#include "tovdump/command_line/dump_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One command line and what must come of it. A row that expects a complaint is checked for the
// complaint alone, so its mode, inputs and output are only fillers. The last three members have
// defaults, so that a row need go on past wrong only when it gives a report form, a format or a
// seed.
struct OptionCase {
  std::vector<const char*> args;  // after the program name
  DumpMode mode;
  // In the order given on the line, which matters to --diff, where the old side comes first, and
  // to --import, which joins several banks in order.
  std::vector<std::string> inputs;
  const char* output;
  const char* wrong;  // a part of the complaint; empty when the line is right
  // --json means two things: alone it is the mode DumpMode::Json and the report stays Text, while
  // beside --diff or --stats it leaves the mode to them and makes the report Json, whichever comes
  // first on the line.
  ReportForm report = ReportForm::Text;
  // Empty when no --format was given, which is not an error: the format is then left to be told
  // from the input later.
  std::optional<ImportFormat> format = std::nullopt;
  // Empty means that no shuffling was asked for. 0 is a seed like the others, so it could not
  // stand for that; --shuffle-answers without a value gives 1.
  std::optional<std::uint64_t> shuffleSeed = std::nullopt;
};

// clang-format off
const OptionCase Cases[] = {
    {{"TOVRANE.DAT"}, DumpMode::Source, {"TOVRANE.DAT"}, "", ""},
    {{"-o", "OUT.TXT", "OLDDATA"}, DumpMode::Source, {"OLDDATA"}, "OUT.TXT", ""},
    {{"OLDDATA", "--output=OUT.TXT"}, DumpMode::Source, {"OLDDATA"}, "OUT.TXT", ""},
    {{"-oOUT.TXT", "OLDDATA"}, DumpMode::Source, {"OLDDATA"}, "OUT.TXT", ""},
    {{"--json", "DB", "--output", "J"}, DumpMode::Json, {"DB"}, "J", ""},
    {{"--json", "--utf8", "DB"}, DumpMode::Json, {"DB"}, "", ""},
    {{"--csv", "DB", "-o", "-"}, DumpMode::Csv, {"DB"}, "-", ""},  // - is standard output
    {{"--check", "DB"}, DumpMode::Check, {"DB"}, "", ""},
    {{"--lint", "BASEBALL.TXT"}, DumpMode::Lint, {"BASEBALL.TXT"}, "", ""},
    {{"--lint", "--lint", "S"}, DumpMode::Lint, {"S"}, "", ""},  // said twice is said once
    {{"--import", "--format=tsv", "--encoding", "CP1252", "Q", "-o", "B.TXT"},
     DumpMode::Import, {"Q"}, "B.TXT", "", ReportForm::Text, ImportFormat::Tsv},
    {{"--import", "--format", "csv", "--format=text", "Q"},  // the last format given
     DumpMode::Import, {"Q"}, "", "", ReportForm::Text, ImportFormat::Text},
    {{"--import", "Q.CSV"}, DumpMode::Import, {"Q.CSV"}, "", ""},  // the format by name, later
    {{"--import", "--shuffle-answers", "Q"},  // no seed: the default one, not the next argument
     DumpMode::Import, {"Q"}, "", "", ReportForm::Text, std::nullopt, 1},
    {{"--import", "--shuffle-answers=0", "Q"},  // the smallest seed
     DumpMode::Import, {"Q"}, "", "", ReportForm::Text, std::nullopt, 0},
    {{"--shuffle-answers=18446744073709551615", "--import", "Q"},  // the largest, before the mode
     DumpMode::Import, {"Q"}, "", "", ReportForm::Text, std::nullopt, UINT64_MAX},
    {{"-o=OUT.TXT", "DB"}, DumpMode::Source, {"DB"}, "OUT.TXT", ""},  // '=' after a short name
    {{"-o", "--json", "DB"}, DumpMode::Source, {"DB"}, "--json", ""},  // a value, not an option
    {{"--import", "--sheet", "Spring", "bank.ods"}, DumpMode::Import, {"bank.ods"}, "", ""},
    {{"--import", "--format", "ods", "Q"},
     DumpMode::Import, {"Q"}, "", "", ReportForm::Text, ImportFormat::Ods},
    {{"--xlsx", "DB", "-o", "bank.xlsx"}, DumpMode::Xlsx, {"DB"}, "bank.xlsx", ""},
    {{"--diff", "OLDDATA", "TOVRANE.DAT"}, DumpMode::Diff, {"OLDDATA", "TOVRANE.DAT"}, "", ""},
    {{"--json", "--diff", "A", "B"}, DumpMode::Diff, {"A", "B"}, "", "", ReportForm::Json},
    {{"--stats", "--json", "-"}, DumpMode::Stats, {"-"}, "", "", ReportForm::Json},
    {{"--json", "--json", "DB"}, DumpMode::Json, {"DB"}, "", ""},  // the dump, not a report form
    {{"--", "--json"}, DumpMode::Source, {"--json"}, "", ""},  // a file named like an option
    {{"--list", "BASEBALL.TXT"}, DumpMode::List, {"BASEBALL.TXT"}, "", ""},
    {{"--as-stored", "--list", "DB"}, DumpMode::List, {"DB"}, "", ""},
    {{"--json", "--bytes", "DB"}, DumpMode::Json, {"DB"}, "", ""},
    {{"--stats", "--json", "--bytes", "S"}, DumpMode::Stats, {"S"}, "", "", ReportForm::Json},
    {{"-"}, DumpMode::Source, {"-"}, "", ""},                  // standard input
    {{"--help", "--bogus"}, DumpMode::Help, {}, "", ""},       // help wins over what follows
    {{"--version"}, DumpMode::Version, {}, "", ""},
    {{"-h"}, DumpMode::Help, {}, "", ""},
    {{"-V", "A", "B"}, DumpMode::Version, {}, "", ""},  // files before or after do not matter
    {{"--csv", "--check", "--help"}, DumpMode::Source, {}, "", "only one of"},  // said first
    {{"--output=", "--help"}, DumpMode::Help, {}, "", ""},  // an empty -o is found at the end
    {{}, DumpMode::Source, {}, "", "no file given"},
    {{"A", "B"}, DumpMode::Source, {}, "", "one file at a time, not 2"},
    {{"--diff", "A"}, DumpMode::Source, {}, "", "--diff compares two files"},
    {{"--diff", "-", "-"}, DumpMode::Source, {}, "", "standard input can be only one"},
    {{"--bogus", "A"}, DumpMode::Source, {}, "", "unknown option '--bogus'"},
    {{"-hx"}, DumpMode::Source, {}, "", "unknown option '-hx'"},  // no value joins -h
    {{"--json=1", "A"}, DumpMode::Source, {}, "", "unknown option '--json=1'"},
    {{"--outputX", "A"}, DumpMode::Source, {}, "", "unknown option '--outputX'"},
    {{"A", "--output=", "--bogus"}, DumpMode::Source, {}, "", "unknown option"},  // before -o's
    {{"--csv", "--check", "A"}, DumpMode::Source, {}, "", "only one of --csv, --check"},
    {{"--json", "--csv", "A"}, DumpMode::Source, {}, "", "--json is a mode of its own"},
    {{"A", "-o"}, DumpMode::Source, {}, "", "-o needs a value"},
    {{"A", "--encoding"}, DumpMode::Source, {}, "", "--encoding needs a value"},
    {{"A", "--output="}, DumpMode::Source, {}, "", "-o needs a file name"},
    {{"--check", "-o", "X", "A"}, DumpMode::Source, {}, "", "report on standard output"},
    {{"--lint", "--utf8", "A"}, DumpMode::Source, {}, "", "--utf8 is for"},
    {{"--format", "csv", "A"}, DumpMode::Source, {}, "", "go with --import"},
    {{"--as-stored", "A"}, DumpMode::Source, {}, "", "--as-stored goes with --list"},
    {{"--list", "-o", "X", "A"}, DumpMode::Source, {}, "", "report on standard output"},
    {{"--bytes", "--utf8", "A"}, DumpMode::Source, {}, "", "opposite forms"},
    {{"--stats", "--bytes", "A"}, DumpMode::Source, {}, "", "--bytes is for the source and the JSON"},
    {{"--import", "--format", "xlsb", "A"}, DumpMode::Source, {}, "", "moodle or opentdb, not 'xlsb'"},
    {{"--import", "--format=", "A"}, DumpMode::Source, {}, "", "or opentdb, not ''"},
    {{"--sheet", "S", "A"}, DumpMode::Source, {}, "", "--sheet and --columns go with --import"},
    {{"--import", "--columns", "answer5=X", "A"}, DumpMode::Source, {}, "",
     "--columns names the import's columns: question, question1"},
    {{"--import", "--columns", "correct", "A"}, DumpMode::Source, {}, "", "COLUMN=HEADER pairs"},
    {{"--import", "--columns", "key=K,Key=L", "A"}, DumpMode::Source, {}, "", "not 'key'"},
    {{"--import", "--columns", "correct=K,Correct=L", "A"}, DumpMode::Source, {}, "",
     "--columns gives correct twice"},
    {{"--xlsx", "A"}, DumpMode::Source, {}, "", "--xlsx writes a workbook, which goes to a file"},
    {{"--xlsx", "A", "-o", "-"}, DumpMode::Source, {}, "", "give -o FILE.xlsx"},
    {{"--import", "--format", "opentdb", "--skip-unfit", "Q"},  // a bank's format
     DumpMode::Import, {"Q"}, "", "", ReportForm::Text, ImportFormat::OpenTdb},
    {{"--gift", "DB", "-o", "B.GIFT"}, DumpMode::Gift, {"DB"}, "B.GIFT", ""},
    {{"--aiken", "--gift", "DB"}, DumpMode::Source, {}, "", "only one of"},
    {{"--aiken", "--utf8", "DB"}, DumpMode::Source, {}, "", "--utf8 is for"},  // UTF-8 anyway
    {{"--skip-unfit", "DB"}, DumpMode::Source, {}, "", "--skip-unfit goes with --import"},
    {{"--import", "--encoding=", "A"}, DumpMode::Source, {}, "", "--encoding needs a name"},
    {{"--encoding", "X", "--csv", "A"}, DumpMode::Source, {}, "", "go with --import"},
    {{"--shuffle-answers", "A"}, DumpMode::Source, {}, "", "--shuffle-answers goes with --import"},
    {{"--import", "--shuffle-answers", "5", "A"}, DumpMode::Import, {"5", "A"}, "",  // 5 is a file
     "", ReportForm::Text, std::nullopt, 1},
    {{"--import", "A.gift", "B.json", "C.xml"}, DumpMode::Import, {"A.gift", "B.json", "C.xml"},
     "", ""},  // several banks, joined in order
    {{"--import", "-", "A", "-"}, DumpMode::Source, {}, "", "standard input can be only one"},
    {{"--import", "--shuffle-answers=", "A"}, DumpMode::Source, {}, "", "needs a value after '='"},
    {{"--import", "--shuffle-answers=18446744073709551616", "A"}, DumpMode::Source, {}, "",
     "takes a number from 0 to 18446744073709551615, not '18446744073709551616'"},
    {{"--import", "--shuffle-answers=-1", "A"}, DumpMode::Source, {}, "", "not '-1'"},
    {{"--import", "--shuffle-answers=7x", "A"}, DumpMode::Source, {}, "", "not '7x'"},
    {{"--import", "--shuffle-answersX", "A"}, DumpMode::Source, {}, "", "unknown option"},
    {{"--import", "--opentdb-encoding", "URLlegacy", "Q"}, DumpMode::Import, {"Q"}, "", ""},
    {{"--import", "--opentdb-encoding=url", "A"}, DumpMode::Source, {}, "",
     "--opentdb-encoding is html, url3986, urlLegacy or base64, not 'url'"},
    {{"--opentdb-encoding", "base64", "A"}, DumpMode::Source, {}, "",
     "--opentdb-encoding goes with --import"},
};
// clang-format on

TEST(ParseDumpOptions, ReadsTheCommandLine) {
  for (const OptionCase& c : Cases) {
    // The parser expects the program's name at index 0, as main gets it, and options from index 1.
    // No null pointer ends this list as one ends main's, so the count passed along is what bounds
    // it.
    std::vector<const char*> argv{"tovdump"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    DumpOptions options;
    std::string wrong =
        ParseDumpOptions(static_cast<int>(argv.size()), argv.data(), options).Cause();
    // The label for failures is the first argument only, so rows that start alike, such as those
    // with --import, are told apart by the values printed. The row with no arguments needs its own
    // label, since front() on an empty list is undefined.
    std::string line = c.args.empty() ? "(nothing)" : c.args.front();
    if (*c.wrong != '\0') {
      // A part of the complaint is enough, so its wording can grow around that part without
      // touching the rows. A line that is wrongly accepted fails as well, since its empty cause
      // holds no such part.
      EXPECT_NE(wrong.find(c.wrong), std::string::npos) << line << ": " << wrong;
      // After a complaint the options are not looked at, so a refused row says nothing about what
      // the parser leaves in them.
      continue;
    }
    // An accepted line has an empty cause. Options without a column in the table, such as --utf8
    // or --sheet, are shown here only to be accepted, not to be stored.
    EXPECT_EQ(wrong, "") << line;
    EXPECT_EQ(options.mode, c.mode) << line;
    EXPECT_EQ(options.inputs, c.inputs) << line;
    EXPECT_EQ(options.output, c.output) << line;
    EXPECT_EQ(options.report, c.report) << line;
    EXPECT_EQ(options.import.format, c.format) << line;
    EXPECT_EQ(options.import.shuffleSeed, c.shuffleSeed) << line;
  }
}

// The parts of --help made from the table of options, in their columns; the
// rest is fixed text.
TEST(DumpUsageText, LaysTheTableOutInColumns) {
  std::string help = DumpUsageText();
  // One unbroken piece of the help, from the blank line before the list to the start of the text
  // after it, so a mode added, dropped or moved fails the test. The help text starts after 14
  // columns, on the first line of an entry and on its continuations alike.
  const char* modes =
      "\n"
      "  (no mode)   the database back as its source; compiled, the same bytes (on a\n"
      "              terminal shown as UTF-8 text)\n"
      "  --json      the records as JSON, texts in UTF-8\n"
      "  --csv       the records as CSV in UTF-8, for a spreadsheet\n"
      "  --xlsx      the records as a workbook of text cells, which keeps them through\n"
      "              a spreadsheet's open and save\n"
      "  --aiken     the records as an Aiken bank in UTF-8, for a quiz platform\n"
      "  --gift      the records as a GIFT bank in UTF-8, for a quiz platform\n"
      "  --import    a source from a workbook (.xlsx, .ods), a CSV or TSV, UTF-8 text,\n"
      "              or an Aiken, GIFT, Moodle XML or Open Trivia DB bank; of\n"
      "              several, each by its own format, joined in order\n"
      "  --check     check a database's records and their numbers\n"
      "  --lint      tell what tovcomp will make of a source, and what to look at\n"
      "  --diff      what changed from OLD to NEW, keyed on the question text;\n"
      "              each a database, a source or a spreadsheet, as tovcomp compiles it\n"
      "  --stats     a database's or source's questions, correct answers, repeats\n"
      "  --list      a database's or source's questions to read: numbered,\n"
      "              answers A to D, the correct one starred, in UTF-8\n"
      "\n"
      "DATABASE is";
  // Again one piece with both ends, here with the help text after 21 columns: two of indent, 17
  // for the name and two between. "--correct-letters" has just 17 characters and keeps its help
  // beside it; "--correct-from-zero" has 19, so its help starts on the next line. A new option has
  // to be added here at its place in the table.
  const char* options =
      "\n"
      "  -o, --output FILE  write to FILE (- for standard output); FILE is replaced\n"
      "                     only once the output is complete, and never the input\n"
      "  --utf8             the source decoded from code page 437 into UTF-8, even\n"
      "                     into a file or a pipe\n"
      "  --bytes            texts as their bytes: the source even on a terminal, and\n"
      "                     in JSON each byte past printable ASCII as \\u00XX, not text\n"
      "  --one-question-column\n"
      "                     with --csv or --xlsx: the two question lines as one\n"
      "                     question column, where each wraps back the same\n"
      "  --correct-letters  with --csv or --xlsx: the correct answer as A to D\n"
      "  --bom              with --csv: a UTF-8 byte-order mark first, for Excel\n"
      "  --force            with --csv or --xlsx: -o replaces even a sheet that has\n"
      "                     columns the export does not write\n"
      "  --as-stored        with --list: each question as its record holds it, every\n"
      "                     field at its width, what a compile cuts shown after it\n"
      "  --new-file         with --diff: a side that does not exist is taken as empty,\n"
      "                     for the first round, before any OLDDATA\n"
      "  --format FORMAT    the import's input: csv, tsv, text, xlsx, ods, xls (to be\n"
      "                     told how to save it as one of those two), aiken, gift,\n"
      "                     moodle or opentdb; by default a workbook by its content,\n"
      "                     else by the name's extension (.xlsx, .ods, .csv, .tsv or\n"
      "                     .tab, .txt, .gift, .xml, .json), a .txt by what it holds\n"
      "  --encoding NAME    the import's input is in NAME (an iconv name), not UTF-8\n"
      "  --sheet NAME       the workbook's sheet to import; by default the first\n"
      "  --columns COLUMN=HEADER,...\n"
      "                     the import's columns (question, question1, question2,\n"
      "                     answer1 to answer4, correct, wrong1 to wrong3) found\n"
      "                     under these headers\n"
      "  --correct-from-zero\n"
      "                     a table's correct column counts the answers from 0:\n"
      "                     0 is answer 1 and 3 is answer 4\n"
      "  --separator X      the CSV's separator (',', ';', tab); by default a sep=X\n"
      "                     first line's, else the one the header row holds most of\n"
      "  --translit         each character of any input that code page 437 lacks\n"
      "                     as its nearest text (’ as ', … as ..., ã as a, ﬁ as fi),\n"
      "                     each kind counted\n"
      "  --skip-unfit       any question or row that cannot become a record left out\n"
      "                     and listed with its reason, not refused; then how many\n"
      "                     were taken and left out\n"
      "  --opentdb-encoding ENC\n"
      "                     an Open Trivia DB bank's texts are in ENC: html, url3986,\n"
      "                     urlLegacy or base64; by default told by what they hold\n"
      // A name longer than its column has its help below it.
      "  --shuffle-answers[=SEED]\n"
      "                     move each question's answers so that the correct ones\n"
      "                     stand evenly at 1 to 4, but where they refer to each\n"
      "                     other; the same SEED (by default 1), the same source\n"
      "  --keep-answer-order\n"
      "                     an input whose right answer stands apart from the wrong\n"
      "                     ones (Open Trivia DB) keeps it at 1; by default its\n"
      "                     answers are spread as by --shuffle-answers\n"
      "  -h, --help         this summary; nothing else is done\n"
      "  -V, --version      the version; nothing else is done\n"
      "\n"
      "Exit status:";
  EXPECT_NE(help.find(modes), std::string::npos) << help;
  EXPECT_NE(help.find(options), std::string::npos) << help;
  // rfind from position 0 can match only at the very start, so this asks whether the help begins
  // with the line.
  EXPECT_EQ(help.rfind("Usage: tovdump [--utf8 | --bytes] [-o FILE] DATABASE\n", 0), 0u);
  EXPECT_TRUE(help.ends_with("See tovdump(1) for the details.\n"));
}

// The options a text names, in order: "--name" and -o as "--output".
std::vector<std::string> NamedOptions(const std::string& text) {
  // The first group wants the start of the text, a blank, a [ or a | before the name, and the
  // lookahead wants the name to end where the match does, so the "-o" within "byte-order" is not
  // taken. "[--utf8 | --bytes] [-o FILE]" gives --utf8, --bytes and --output. Capitals and other
  // short names do not match, so "-h, --help" gives --help alone. It is static because building a
  // regex is slow.
  static const std::regex OptionPattern(R"((^|[ \[|])(--[a-z0-9][a-z0-9-]*|-o)(?![a-z0-9-]))");
  std::vector<std::string> names;
  for (auto at = std::sregex_iterator(text.begin(), text.end(), OptionPattern);
       at != std::sregex_iterator(); ++at) {
    std::string name = (*at)[2];
    // The usage writes -o and the list of options "-o, --output"; one name for both lets the two
    // be compared.
    names.push_back(name == "-o" ? "--output" : name);
  }
  return names;
}

// The usage, one entry a mode's line with its continuations joined.
std::vector<std::string> UsageLines(const std::string& help) {
  // The usage ends at the first blank line, and the + 1 keeps the newline of its last line, which
  // the search in the loop needs. Without a blank line npos + 1 is 0, so the usage is empty and no
  // lines come back.
  std::string usage = help.substr(0, help.find("\n\n") + 1);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < usage.size();) {
    std::size_t end = usage.find('\n', at);
    std::string line = usage.substr(at, end - at);
    // A line indented this far carries on the entry above it. The first line starts with "Usage:",
    // so there is an entry to join to by the time back() is called.
    if (line.starts_with("               ")) {
      // The indent is joined on as well, so an option that opens the continuation still has a
      // blank before it, as NamedOptions requires.
      lines.back() += line;
    } else {
      lines.push_back(line);
    }
    at = end + 1;
  }
  return lines;
}

// The usage's line of each mode names just the options the table lets go
// with it, so that a new option's row and its place in the usage agree.
TEST(DumpUsageText, NamesEachModesOptionsAsTheTableHasThem) {
  std::string help = DumpUsageText();
  // The options of --help's second list, which the table makes.
  std::string list = help.substr(help.find("\nDATABASE is"));
  // Cut before the exit status, so that only the list of options and the paragraph on DATABASE are
  // left to search.
  list = list.substr(0, list.find("\nExit status:"));
  std::vector<std::string> options;
  std::istringstream entries(list);
  for (std::string line; std::getline(entries, line);) {
    // Only the first line of an entry has its dash after two blanks. Help that runs on is indented
    // further, so an option it mentions, as --keep-answer-order's help mentions --shuffle-answers,
    // is not taken for an entry.
    if (!line.starts_with("  -")) continue;
    // The first name is the entry's own; others on the line belong to its help, as --csv does in
    // the entry of --bom.
    std::string name = NamedOptions(line).front();
    if (name != "--help" && name != "--version") options.push_back(name);
  }
  // Guards the loops below: with an empty list they would compare nothing and the test would pass.
  // It is an ASSERT because nothing after it would mean anything then.
  ASSERT_GT(options.size(), 10u);
  // Taken where they change nothing, and so left out of those usages: the
  // other outputs are UTF-8 already.
  const std::set<std::pair<std::string, DumpMode>> unshown = {
      {"--utf8", DumpMode::Json},
      {"--utf8", DumpMode::Csv},
      {"--utf8", DumpMode::Diff},
      {"--utf8", DumpMode::Stats},
  };
  std::set<DumpMode> seen;
  for (const std::string& line : UsageLines(help)) {
    std::vector<std::string> named = NamedOptions(line);
    // The line of --help stands for no mode that takes options, so it is left out here and out of
    // the count at the end.
    if (std::find(named.begin(), named.end(), "--help") != named.end()) continue;
    std::vector<DumpMode> modes;
    for (const std::string& name : named) {
      // One line may serve several modes, so all that its options choose are gathered. The first
      // usage line names --utf8, --bytes and --output, none of which chooses a mode, so the list
      // stays empty and the line counts as the source's.
      if (std::optional<DumpMode> mode = DumpModeChosenBy(name)) modes.push_back(*mode);
    }
    // --json alone is the JSON dump; no mode option, the source.
    if (modes.empty())
      modes.push_back(named.front() == "--json" ? DumpMode::Json : DumpMode::Source);
    for (DumpMode mode : modes) {
      // insert tells whether the mode is new, so a mode that two lines of the usage claim fails
      // here.
      EXPECT_TRUE(seen.insert(mode).second) << line;
      for (const std::string& option : options) {
        bool shown = std::find(named.begin(), named.end(), option) != named.end();
        // The table decides, less the pairs in unshown. Those pairs must really be absent: a usage
        // line that names one fails just as one that lacks an option it should have.
        bool goes = DumpOptionGoesWith(option, mode) && !unshown.contains({option, mode});
        // Compared both ways, for each option with each mode of the line: an option shown but
        // refused by the table fails, and so does one the table takes but the usage leaves out.
        // Modes that share a line must therefore take the same options.
        EXPECT_EQ(shown, goes) << option << " in " << line;
      }
    }
  }
  // Every mode but help and the version has its line.
  EXPECT_EQ(seen.size(), 12u);
}

}  // namespace
