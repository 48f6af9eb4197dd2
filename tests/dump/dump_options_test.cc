/*
 * Runs a table of command lines through ParseDumpOptions, which fills a DumpOptions and returns a
 * complaint, empty when the line is right. A row with an expected complaint is checked for that
 * text alone, and its other columns are not compared. The remaining rows must give no complaint
 * and match in mode, input and output. Each row starts from fresh options, so nothing carries over
 * from one to the next.
 */
#include "dump/dump_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct OptionCase {
  std::vector<const char*> args;  // after the program name
  DumpMode mode;
  const char* input;
  const char* output;
  const char* wrong;  // a part of the complaint; empty when the line is right
};

// An empty output column means that no -o was given. The modes exclude one another, yet repeating
// the same one is accepted. After "--" an argument is a file name even if it looks like an option.
const OptionCase kCases[] = {
    {{"TOVRANE.DAT"}, DumpMode::Source, "TOVRANE.DAT", "", ""},
    {{"-o", "OUT.TXT", "OLDDATA"}, DumpMode::Source, "OLDDATA", "OUT.TXT", ""},
    {{"OLDDATA", "--output=OUT.TXT"}, DumpMode::Source, "OLDDATA", "OUT.TXT", ""},
    {{"-oOUT.TXT", "OLDDATA"}, DumpMode::Source, "OLDDATA", "OUT.TXT", ""},
    {{"--json", "DB", "--output", "J"}, DumpMode::Json, "DB", "J", ""},
    {{"--check", "DB"}, DumpMode::Check, "DB", "", ""},
    {{"--lint", "BASEBALL.TXT"}, DumpMode::Lint, "BASEBALL.TXT", "", ""},
    {{"--lint", "--lint", "S"}, DumpMode::Lint, "S", "", ""},  // said twice is said once
    {{"--", "--json"}, DumpMode::Source, "--json", "", ""},    // a file named like an option
    {{"-"}, DumpMode::Source, "-", "", ""},                    // a file named "-"
    {{"--help", "--bogus"}, DumpMode::Help, "", "", ""},       // help wins over what follows
    {{"--version"}, DumpMode::Version, "", "", ""},
    {{}, DumpMode::Source, "", "", "no file given"},
    {{"A", "B"}, DumpMode::Source, "", "", "one file at a time, not 2"},
    {{"--bogus", "A"}, DumpMode::Source, "", "", "unknown option '--bogus'"},
    {{"--json", "--check", "A"},
     DumpMode::Source,
     "",
     "",
     "only one of --json, --check and --lint"},
    {{"A", "-o"}, DumpMode::Source, "", "", "-o needs a file name"},
    {{"A", "--output="}, DumpMode::Source, "", "", "-o needs a file name"},
    {{"--check", "-o", "X", "A"},
     DumpMode::Source,
     "",
     "",
     "--check and --lint report on standard output"},
};

TEST(ParseDumpOptions, ReadsTheCommandLine) {
  for (const OptionCase& c : kCases) {
    // The program name takes the first place, so the row without arguments is parsed with a count
    // of 1. No null pointer ends this array: the count alone bounds it.
    std::vector<const char*> argv{"tovdump"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    DumpOptions options;
    std::string wrong = ParseDumpOptions(static_cast<int>(argv.size()), argv.data(), options);
    std::string line = c.args.empty() ? "(nothing)" : c.args.front();
    if (*c.wrong != '\0') {
      EXPECT_NE(wrong.find(c.wrong), std::string::npos) << line << ": " << wrong;
      continue;
    }
    EXPECT_EQ(wrong, "") << line;
    EXPECT_EQ(options.mode, c.mode) << line;
    EXPECT_EQ(options.input, c.input) << line;
    EXPECT_EQ(options.output, c.output) << line;
  }
}

}  // namespace
