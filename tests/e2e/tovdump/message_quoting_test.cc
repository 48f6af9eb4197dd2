// SPDX-License-Identifier: MIT
// The built tovdump given names, cells, options and encodings that hold
// control characters: every message and report shows them written out, so
// none reaches the terminal as a command.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "support/dump_test_support.h"

namespace {

const std::string BankHeader = "question,answer1,answer2,answer3,answer4,correct\r\n";

struct QuotingCase {
  const char* why;
  std::vector<std::string> args;
  std::string file;  // made in the folder with `bytes` first, when not empty
  std::string bytes;
  int status;
  std::string output;  // standard output, exactly
  std::string errors;  // standard error, exactly
};

TEST(MessageQuoting, ControlCharactersFromTheInputAreWrittenOut) {
  const std::string database = Image(MakeBank(1));
  const std::string source = "Q1\r\n\r\na\r\nb\r\nc\r\nd\r\n1\r\n";
  // clang-format off
  const QuotingCase cases[] = {
      // ESC and BEL in a file's name would set the window's title.
      {"a missing file", {"\x1b]0;X\a.txt"}, "", "", 1, "",
       "tovdump: \\e]0;X\\a.txt: No such file or directory\n"},
      // A cell quoted in a reason: ESC [ 2 J would clear the screen.
      {"a correct-answer cell that names no answer",
       {"--import", "bank.csv"}, "bank.csv", BankHeader + "Who?,a,b,c,d,\x1b[2J\r\n", 1, "",
       "tovdump: bank.csv: row 2, column F (correct): \"\\e[2J\" names no answer; write 1 to 4, "
       "A to D, or the exact text of one of the answers\n"
       "tovdump: bank.csv: nothing written\n"},
      // An option that is not one, quoted back on a wrong command line.
      {"an unknown option", {"--\x1b]0;X\a"}, "", "", 64, "",
       "tovdump: unknown option '--\\e]0;X\\a'\n"
       "Try 'tovdump --help' for more information.\n"},
      // The encoding's name, quoted back when there is no converter from it.
      {"an encoding the system has no converter from",
       {"--import", "--encoding", "\x1b[2J", "bank.csv"}, "bank.csv", BankHeader, 1, "",
       "tovdump: bank.csv: the system has no converter from '\\e[2J' (iconv -l lists the "
       "encodings it knows)\n"},
      // 0x9B alone is CSI to a terminal that reads C1 as bytes.
      {"a C1 byte that is not UTF-8", {"\x9b" "2J.DAT"}, "", "", 1, "",
       "tovdump: \\x9b2J.DAT: No such file or directory\n"},
      // The same control written in UTF-8, U+009B.
      {"a C1 control in UTF-8", {"\xc2\x9b" "2J.DAT"}, "", "", 1, "",
       "tovdump: \\u009b2J.DAT: No such file or directory\n"},
      // U+202E would show the rest of the line reversed.
      {"a right-to-left override", {"\xe2\x80\xae" "TAD.txt"}, "", "", 1, "",
       "tovdump: \\u202eTAD.txt: No such file or directory\n"},
      // U+2066 to U+2069 isolate text the same way.
      {"a left-to-right isolate", {"a\xe2\x81\xa6" "b"}, "", "", 1, "",
       "tovdump: a\\u2066b: No such file or directory\n"},
      // A backslash is doubled, so that "\e" in a name is not ESC.
      {"a backslash", {"back\\e.DAT"}, "", "", 1, "",
       "tovdump: back\\\\e.DAT: No such file or directory\n"},
      // TAB, DEL and a byte with no letter of its own.
      {"a tab, DEL and 0x01", {"a\tb\x7f" "c\x01"}, "", "", 1, "",
       "tovdump: a\\tb\\x7fc\\x01: No such file or directory\n"},
      // Letters in UTF-8 stay; a byte that is not UTF-8 is written out.
      {"accented letters", {"Montr\xc3\xa9" "al\xe9"}, "", "", 1, "",
       "tovdump: Montr\xc3\xa9" "al\\xe9: No such file or directory\n"},
      // The output's name, where it cannot be made.
      {"an output in a missing folder", {"-o", "\x1b[2J/x", "DB"}, "DB", database, 1, "",
       "tovdump: \\e[2J/x: No such file or directory\n"},
      // The name at the head of every line of a report on standard output.
      {"the --check report", {"--check", "\x1b]0;X\a.DAT"}, "\x1b]0;X\a.DAT", database, 0,
       "\\e]0;X\\a.DAT: 1 record: sound\n", ""},
      {"the --lint report", {"--lint", "\x1b[2J.TXT"}, "\x1b[2J.TXT", source, 0,
       "\\e[2J.TXT: 7 lines, 1 question: the compiler accepts it\n", ""},
      // A word of the source quoted as written; its code page 437 glyphs stay.
      {"the --lint finding of UTF-8 text", {"--lint", "S.TXT"}, "S.TXT",
       "x\xe2\x80\xaey\r\n\r\na\r\nb\r\nc\r\nd\r\n1\r\n", 1,
       "S.TXT:1: UTF-8 text: the game reads each byte as one code page 437 character, so "
       "\"x\\u202ey\" shows as \"x\xce\x93\xc3\x87\xc2\xaby\" (1 line holds UTF-8); to convert "
       "it: tovdump --import --format text S.TXT -o NEW.TXT, then use NEW.TXT\n"
       "S.TXT: 7 lines, 1 question: the compiler accepts it; look at UTF-8 text\n", ""},
      // A command suggested on standard output names the file so that it
      // works when pasted, and with no control byte raw.
      {"the --lint answer to a spreadsheet", {"--lint", "b\x1b[2J\x07\x9b\n.csv"},
       "b\x1b[2J\x07\x9b\n.csv", BankHeader + "Q,a,b,c,d,1\r\n", 2,
       "b\\e[2J\\a\\x9b\\n.csv: a spreadsheet's CSV, not a question source; make the source from "
       "it with: tovdump --import $'b\\e[2J\\a\\x9b\\n.csv' -o BASEBALL.TXT\n", ""},
      {"the --lint finding of UTF-8 text, for a name with a quote", {"--lint", "it's\x1b.TXT"},
       "it's\x1b.TXT", "x\xc3\xa9y\r\n\r\na\r\nb\r\nc\r\nd\r\n1\r\n", 1,
       "it's\\e.TXT:1: UTF-8 text: the game reads each byte as one code page 437 character, so "
       "\"x\xc3\xa9y\" shows as \"x\xe2\x94\x9c\xe2\x8c\x90y\" (1 line holds UTF-8); to convert "
       "it: tovdump --import --format text $'it\\'s\\e.TXT' -o NEW.TXT, then use NEW.TXT\n"
       "it's\\e.TXT: 7 lines, 1 question: the compiler accepts it; look at UTF-8 text\n", ""},
      // JSON writes the same controls as its own \u escapes.
      {"the --stats --json report", {"--stats", "--json", "\xe2\x80\xae\x1b.DAT"},
       "\xe2\x80\xae\x1b.DAT", database, 0, "", ""},
  };
  // clang-format on
  for (const QuotingCase& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    if (!c.file.empty()) folder.Write(c.file, c.bytes);
    CommandResult run = RunTovdump(c.args, folder.Path());
    EXPECT_EQ(run.status, c.status) << run.errors;
    EXPECT_EQ(run.errors, c.errors);
    if (c.args.front() == "--stats") {
      EXPECT_EQ(run.output.rfind("{\"file\": \"\\u202e\\u001b.DAT\", ", 0), 0u) << run.output;
    } else {
      EXPECT_EQ(run.output, c.output);
    }
  }
}

// The names at the head of the --diff report and in its JSON form.
TEST(MessageQuoting, TheDiffReportWritesOutBothNames) {
  ScratchFolder folder;
  folder.Write("\x1b[2J", Image(MakeBank(1)));
  folder.Write("\xc2\x85", Image(MakeBank(1)));
  CommandResult text = RunTovdump({"--diff", "\x1b[2J", "\xc2\x85"}, folder.Path());
  EXPECT_EQ(text.status, 0) << text.errors;
  EXPECT_EQ(text.output.rfind("\\e[2J -> \\u0085: ", 0), 0u) << text.output;
  CommandResult json = RunTovdump({"--diff", "--json", "\x1b[2J", "\xc2\x85"}, folder.Path());
  EXPECT_EQ(json.status, 0) << json.errors;
  EXPECT_EQ(json.output.rfind("{\"old\": {\"file\": \"\\u001b[2J\", ", 0), 0u) << json.output;
  EXPECT_NE(json.output.find("\"new\": {\"file\": \"\\u0085\", "), std::string::npos)
      << json.output;
}

}  // namespace

namespace {

// One name holding ESC, BEL, a C1 byte that is not UTF-8, a line break and
// a byte that is no UTF-8 at all, given to every mode that names its input
// on standard output.
struct NamedOnOutputCase {
  const char* why;
  std::vector<std::string> args;
  std::string shown;  // what standard output must hold for the name
};

TEST(MessageQuoting, NoModeWritesARawControlByteOfANameOnStandardOutput) {
  const std::string database = "d\x1b]0;X\a\x9b\n\xff.DAT";
  const std::string source = "s\x1b]0;X\a\x9b\n\xff.TXT";
  const std::string sheet = "c\x1b]0;X\a\x9b\n\xff.csv";
  const std::string text = "\\e]0;X\\a\\x9b\\n\\xff.";
  const std::string json = "\\u001b]0;X\\u0007\\u009b\\u000a\\u00ff.";
  // clang-format off
  const NamedOnOutputCase cases[] = {
      {"--check", {"--check", database}, "d" + text + "DAT: 1 record: sound\n"},
      {"--stats", {"--stats", database}, "d" + text + "DAT: "},
      {"--stats --json", {"--stats", "--json", source}, "{\"file\": \"s" + json + "TXT\", "},
      {"--lint", {"--lint", source}, "s" + text + "TXT: 7 lines, 1 question"},
      {"--lint of a spreadsheet", {"--lint", sheet},
       "tovdump --import $'c\\e]0;X\\a\\x9b\\n\\xff.csv' -o BASEBALL.TXT\n"},
      {"--diff", {"--diff", database, database}, "d" + text + "DAT -> d" + text + "DAT: "},
      {"--diff --json", {"--diff", "--json", database, database},
       "{\"old\": {\"file\": \"d" + json + "DAT\", "},
  };
  // clang-format on
  ScratchFolder folder;
  folder.Write(database, Image(MakeBank(1)));
  folder.Write(source, "Q1\r\n\r\na\r\nb\r\nc\r\nd\r\n1\r\n");
  folder.Write(sheet, BankHeader + "Q,a,b,c,d,1\r\n");
  for (const NamedOnOutputCase& c : cases) {
    SCOPED_TRACE(c.why);
    CommandResult run = RunTovdump(c.args, folder.Path());
    EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
    for (char raw : {'\x1b', '\a', '\x9b'}) {
      EXPECT_EQ(run.output.find(raw), std::string::npos) << run.output;
    }
    EXPECT_EQ(run.output.find('\xff'), std::string::npos) << run.output;
  }
}

}  // namespace

namespace {

// The command a spreadsheet's refusal suggests: what follows its last ": ".
std::string CommandIn(const std::string& line) {
  std::size_t colon = line.rfind(": ");
  return colon == std::string::npos ? "" : line.substr(colon + 2);
}

// The calls that `command` makes of tovdump and mv when bash runs it as
// written, each as its words and in order: each stand-in reads its input
// to the end first, so the side of a pipe after another tells after it.
std::vector<std::vector<std::string>> CallsOf(const std::string& command) {
  const std::string standIns =
      "tovdump() { cat >/dev/null; printf '%s\\0' tovdump \"$@\" '' >&2; }; "
      "mv() { printf '%s\\0' mv \"$@\" '' >&2; }; ";
  CommandResult run = RunCommand({"bash", "-c", standIns + command}, ".");
  EXPECT_EQ(run.status, 0) << command;
  std::vector<std::vector<std::string>> calls(1);
  for (std::size_t at = 0; at < run.errors.size();) {
    std::size_t end = run.errors.find('\0', at);
    if (end == at) {
      calls.emplace_back();
    } else {
      calls.back().push_back(run.errors.substr(at, end - at));
    }
    at = end + 1;
  }
  calls.pop_back();
  return calls;
}

// Each hostile name given, as a spreadsheet, to every mode that answers one
// with a command: the message shows the name written out, holds no raw
// control byte, and its command, run by bash as written, names the file
// itself (the ANSI-C quotes are not escaped a second time).
TEST(MessageQuoting, ASuggestedCommandNamesTheFileWhenPasted) {
  // clang-format off
  const std::vector<std::pair<const char*, std::string>> names{
      {"ESC", "a\x1b[2J.csv"},
      {"BEL", "bell\a.csv"},
      {"a C1 byte that is not UTF-8", "\x9b" "2J.csv"},
      {"a line break", "line\nbreak.csv"},
      {"a quote", "it's.csv"},
      {"a backslash", "back\\e.csv"},
      {"a space", "my bank.csv"},
      {"bytes that are not UTF-8", "caf\xe9\xff.csv"},
      {"a right-to-left override", "\xe2\x80\xae" "vsc.csv"},
      {"all of them", "a\x1b\a\x9b\n'\\ \xff\xe2\x80\xae.csv"},
  };
  // clang-format on
  struct Mode {
    std::vector<std::string> options;
    bool listing;  // the command pipes the import into --list
    bool onStandardOutput;
  };
  const Mode modes[] = {
      {{}, false, false},         {{"--json"}, false, false},  {{"--csv"}, false, false},
      {{"--utf8"}, false, false}, {{"--stats"}, false, false}, {{"--list"}, true, false},
      {{"--lint"}, false, true},
  };
  const std::string sheet = BankHeader + "Q,a,b,c,d,1\r\n";
  for (const auto& [why, name] : names) {
    ScratchFolder folder;
    folder.Write(name, sheet);
    // A spreadsheet named for the source itself is to be moved first.
    ASSERT_EQ(::mkdir(folder.PathOf(name + ".d").c_str(), 0755), 0);
    const std::string standing = name + ".d/BASEBALL.TXT";
    folder.Write(standing, sheet);
    for (const Mode& mode : modes) {
      for (const std::string& operand : {name, standing}) {
        SCOPED_TRACE(std::string(why) + ", " +
                     (mode.options.empty() ? "the dump" : mode.options[0]) +
                     (operand == standing ? ", named BASEBALL.TXT" : ""));
        std::vector<std::string> args = mode.options;
        args.push_back(operand);
        CommandResult run = RunTovdump(args, folder.Path());
        EXPECT_EQ(run.status, mode.onStandardOutput ? 2 : 1);
        const std::string& said = mode.onStandardOutput ? run.output : run.errors;
        EXPECT_EQ(mode.onStandardOutput ? run.errors : run.output, "");
        ASSERT_FALSE(said.empty());
        std::string line = said.substr(0, said.size() - 1);
        EXPECT_EQ(said.back(), '\n');
        for (unsigned char byte : line) {
          // The names' bytes that are not UTF-8 are 0x9B, 0xE9 and 0xFF.
          EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && byte != 0x9B && byte != 0xE9 && byte != 0xFF)
              << "a raw byte " << int(byte);
        }
        EXPECT_EQ(line.find("\xe2\x80\xae"), std::string::npos) << line;
        std::string command = CommandIn(line);
        std::vector<std::vector<std::string>> expected;
        if (mode.listing) {
          // The listing reads the spreadsheet where it stands.
          std::vector<std::string> import{"tovdump", "--import", operand};
          if (operand == standing) import = {"tovdump", "--import", "--format", "csv", operand};
          expected = {import, {"tovdump", "--list", "-"}};
        } else if (operand == standing) {
          const std::string moved = name + ".d/questions.csv";
          expected = {{"mv", standing, moved}, {"tovdump", "--import", moved, "-o", standing}};
        } else {
          expected = {{"tovdump", "--import", name, "-o", "BASEBALL.TXT"}};
        }
        EXPECT_EQ(CallsOf(command), expected) << command;
      }
    }
  }
}

}  // namespace
