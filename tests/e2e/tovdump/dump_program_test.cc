// SPDX-License-Identifier: MIT
// The built tovdump as the operator runs it: statuses, where each text goes,
// and that a refusal leaves nothing behind.
#include "tovdump/command_line/dump_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/dump_test_support.h"

namespace {

TEST(DumpProgram, HelpAndVersionGoToStandardOutput) {
  ScratchFolder folder;
  CommandResult help = RunTovdump({"--help"}, folder.Path());
  EXPECT_EQ(help.status, 0);
  // Searching backwards from position 0 can match only there, so this asks whether the text starts
  // with the usage line.
  EXPECT_EQ(help.output.rfind("Usage: tovdump", 0), 0u) << help.output;
  // The expected version comes from running tovcomp, cutting its name and blank from the front and
  // putting tovdump's there, so a new version needs no edit here.
  CommandResult version = RunTovdump({"--version"}, folder.Path());
  EXPECT_EQ(version.status, 0);
  // The same build's version as tovcomp's.
  EXPECT_EQ(version.output, "tovdump " + RunCommand({TOVCOMP_BINARY, "--version"}, folder.Path())
                                             .output.substr(std::string("tovcomp ").size()));
  // The short names answer the same.
  EXPECT_EQ(RunTovdump({"-h"}, folder.Path()).output, help.output);
  EXPECT_EQ(RunTovdump({"-V"}, folder.Path()).output, version.output);
}

// Every option --help names is in the man page, and every option of the man
// page is in --help.
TEST(DumpProgram, HelpAndTheManPageNameTheSameOptions) {
  ScratchFolder folder;
  std::string help = RunTovdump({"--help"}, folder.Path()).output;
  // The page is found by its place beside the samples folder. If it cannot be opened, the text
  // stays empty and the comparison of the two sets fails.
  std::ifstream file(std::string(TOVCOMP_SAMPLES) + "/../man/tovdump.1");
  std::stringstream page;
  page << file.rdbuf();
  // The page's source writes a hyphen as \-, so \-\-import must become --import before the pattern
  // can find it.
  std::string man = std::regex_replace(page.str(), std::regex(R"(\\-)"), "-");
  auto options = [](const std::string& text) {
    std::set<std::string> found;
    // The first group wants the start of the text or a character that cannot belong to a word
    // before the option, so the -o in "read-only" is passed over. The closing \b keeps a short
    // option from matching the start of a longer word.
    std::regex option(R"((^|[^a-z0-9-])(--[a-z0-9]+(?:-[a-z0-9]+)*|-[hoV])\b)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
      // Only the second group is kept; the whole match may include the character before the
      // option.
      found.insert((*it)[2]);
    }
    return found;
  };
  std::set<std::string> inHelp = options(help);
  // Two empty sets would be equal, so this floor keeps a pattern that no longer matches from
  // passing the test.
  EXPECT_GE(inHelp.size(), 16u);
  EXPECT_EQ(inHelp, options(man));
}

// The bash completion offers the options and each one's arguments.
TEST(DumpProgram, BashCompletesOptionsFormatsAndEncodings) {
  struct Case {
    const char* words;    // the command line so far, the last word being completed
    const char* offered;  // a part of what is offered
  };
  // The offers are joined with blanks and searched for the given part, so "--lint --list" wants
  // both, side by side and in that order.
  const Case cases[] = {
      {"tovdump --im", "--import"},
      {"tovdump --li", "--lint --list"},
      {"tovdump --list --as", "--as-stored"},
      {"tovdump --format t", "tsv text"},
      {"tovdump --format=c", "csv"},
      {"tovdump --format m", "moodle"},
      {"tovdump --sk", "--skip-unfit"},
      {"tovdump --format x", "xlsx xls"},
      {"tovdump --encoding CP125", "CP1252"},
      {"tovdump -o BASE", "BASEBALL.TXT"},
      {"tovdump --lint BASE", "BASEBALL.TXT"},
  };
  ScratchFolder folder;
  // Left empty, because only its name matters: it is what BASE completes to.
  folder.Write("BASEBALL.TXT", "");
  std::string script = std::string(TOVCOMP_SAMPLES) + "/../completions/tovdump";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // Bash takes the script as $0 and the words as $1. Unquoted, $1 splits at its blanks: "tovdump
    // --list --as" makes three words, and the index 2 points at the last, as it would when Tab is
    // pressed.
    CommandResult run = RunCommand(
        {"bash", "-c",
         "source \"$0\"; COMP_WORDS=($1); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tovdump; "
         "echo \"${COMPREPLY[*]}\"",
         script, c.words},
        folder.Path());
    EXPECT_EQ(run.errors, "");
    EXPECT_NE(run.output.find(c.offered), std::string::npos) << run.output;
  }
}

// The options the completion offers for "-" are those --help lists, so that
// the two cannot drift apart.
TEST(DumpProgram, BashCompletesTheOptionsOfTheHelp) {
  ScratchFolder folder;
  std::string help = RunTovdump({"--help"}, folder.Path()).output;
  std::set<std::string> inHelp;
  // Any single letter counts here, so a new short option in the help must be offered by the
  // completion as well.
  std::regex option(R"((^|[^a-z0-9-])(--[a-z0-9]+(?:-[a-z0-9]+)*|-[a-zA-Z])\b)");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it) {
    inHelp.insert((*it)[2]);
  }
  // Checks that the pattern found both a short and a long option before the set is used as the
  // measure.
  EXPECT_TRUE(inHelp.contains("-o") && inHelp.contains("--version")) << inHelp.size();
  std::string script = std::string(TOVCOMP_SAMPLES) + "/../completions/tovdump";
  CommandResult run = RunCommand({"bash", "-c",
                                  "source \"$0\"; COMP_WORDS=(tovdump -); COMP_CWORD=1; _tovdump; "
                                  "printf '%s\\n' \"${COMPREPLY[@]}\"",
                                  script},
                                 folder.Path());
  EXPECT_EQ(run.errors, "");
  std::set<std::string> offered;
  std::istringstream words(run.output);
  // Reading by whitespace drops the line ends, and the set makes the order of the offers and any
  // repeats irrelevant.
  for (std::string word; words >> word;) offered.insert(word);
  EXPECT_EQ(offered, inHelp);
}

// 64 is the usual sysexits status for wrong usage. It keeps a mistyped command apart from a
// refused database, which ends with 1.
TEST(DumpProgram, AWrongCommandLineEndsWithStatus64) {
  ScratchFolder folder;
  CommandResult run = RunTovdump({"--bogus", "X"}, folder.Path());
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors,
            "tovdump: unknown option '--bogus'\nTry 'tovdump --help' for more information.\n");
}

TEST(DumpProgram, WritesTheSourceWithCrLfLineEnds) {
  ScratchFolder folder;
  // The LF stored in answer 2 is data, not a line end: it comes out as it is, with a blank between
  // it and the CR LF. The empty second question line still gets its own CR LF, so the seven fields
  // make seven CR LF ends.
  folder.Write("TOVRANE.DAT",
               MakeRecord(1, {"Who hit 755?", "", "Ruth", "Aaron\n", "Mays", "Bonds", "2"}));
  CommandResult run = RunTovdump({"TOVRANE.DAT"}, folder.Path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output, "Who hit 755?\r\n\r\nRuth\r\nAaron\n \r\nMays\r\nBonds\r\n2\r\n");
}

TEST(DumpProgram, ARefusalWritesNothingAndNamesTheCause) {
  ScratchFolder folder;
  std::string database = MakeRecord(1, {"Q"}) + MakeRecord(3, {"Q"});
  // The question's text starts at offset 2, after the record's number, so this puts the NUL right
  // behind the Q, at offset 3. With the wrong number at 327 there are two faults, and both must be
  // reported, not just the first.
  database[2 + 1] = '\0';
  folder.Write("OLDDATA", database);
  // The empty string stands for a run without -o. Both ways must give the same messages and leave
  // standard output empty.
  for (const char* output : {"", "BACK.TXT"}) {
    SCOPED_TRACE(output);
    CommandResult run = *output == '\0' ? RunTovdump({"OLDDATA"}, folder.Path())
                                        : RunTovdump({"OLDDATA", "-o", output}, folder.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors,
              "tovdump: OLDDATA: offset 3: question line 1 of record 1 holds a NUL byte, which the "
              "compiler drops from every line\n"
              "tovdump: OLDDATA: offset 327: record 2 has number 3, expected 2\n"
              "tovdump: OLDDATA: cannot be written back as a source exactly; nothing written\n");
    EXPECT_FALSE(folder.Exists("BACK.TXT"));
  }
}

TEST(DumpProgram, WritesJsonToAFile) {
  ScratchFolder folder;
  folder.Write("TOVRANE.DAT", MakeRecord(1, {"Q", "", "a", "b", "c", "d", "4"}));
  folder.Write("OUT.JSON", "an older, longer file that must not show through");
  // The option -o takes the word after it, so the last word is still the database.
  CommandResult run = RunTovdump({"--json", "-o", "OUT.JSON", "TOVRANE.DAT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(
      folder.Read("OUT.JSON"),
      "[\n{\"number\": 1, \"question\": [\"Q\", \"\"], \"answers\": [\"a\", \"b\", \"c\", \"d\"], "
      "\"correct\": \"4\"}\n]\n");
}

TEST(DumpProgram, AnOutputThatCannotBeWrittenIsNamed) {
  ScratchFolder folder;
  folder.Write("TOVRANE.DAT", MakeRecord(1, {}));
  CommandResult run = RunTovdump({"TOVRANE.DAT", "-o", "NO/SUCH/FOLDER"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  // The message names the output path, not the database, which was read without trouble.
  EXPECT_EQ(run.errors, "tovdump: NO/SUCH/FOLDER: No such file or directory\n");
}

// A closed standard output is told as closed, not written into a file that
// took its number; a closed standard error leaves a file output whole.
TEST(DumpProgram, AClosedStandardStreamFailsAsClosed) {
  ScratchFolder folder;
  folder.Write("TOVRANE.DAT", MakeRecord(1, {}));
  // With exec the program takes the shell's place, so the status is its own. The single quotes
  // keep a path with blanks in one word.
  std::string program = std::string("exec '") + TOVDUMP_BINARY + "' ";
  // A newly opened file gets the lowest free descriptor, so with 1 closed the database itself
  // could become standard output. The expected error shows that the program still treats the
  // stream as closed.
  CommandResult run = RunCommand({"/bin/sh", "-c", program + "TOVRANE.DAT >&-"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "tovdump: standard output: Bad file descriptor\n");
  // With 0, 1 and 2 all closed, OUT.JSON could get one of their numbers and receive text meant for
  // a stream. Only the status and the file can be checked, as standard error is closed too.
  run = RunCommand({"/bin/sh", "-c", program + "TOVRANE.DAT --json -o OUT.JSON <&- >&- 2>&-"},
                   folder.Path());
  EXPECT_EQ(run.status, 0);
  // The first 12 bytes run up to the colon after "number", enough to show that nothing was written
  // ahead of the JSON.
  EXPECT_EQ(folder.Read("OUT.JSON").substr(0, 12), "[\n{\"number\":");
}

}  // namespace
