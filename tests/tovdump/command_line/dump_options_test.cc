// SPDX-License-Identifier: MIT
#include "tovdump/command_line/dump_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct OptionCase {
  std::vector<const char*> args;  // after the program name
  DumpMode mode;
  std::vector<std::string> inputs;
  const char* output;
  const char* wrong;  // a part of the complaint; empty when the line is right
};

const OptionCase kCases[] = {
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
     DumpMode::Import, {"Q"}, "B.TXT", ""},
    {{"--import", "--sheet", "Spring", "bank.ods"}, DumpMode::Import, {"bank.ods"}, "", ""},
    {{"--xlsx", "DB", "-o", "bank.xlsx"}, DumpMode::Xlsx, {"DB"}, "bank.xlsx", ""},
    {{"--diff", "OLDDATA", "TOVRANE.DAT"}, DumpMode::Diff, {"OLDDATA", "TOVRANE.DAT"}, "", ""},
    {{"--json", "--diff", "A", "B"}, DumpMode::Diff, {"A", "B"}, "", ""},
    {{"--stats", "--json", "-"}, DumpMode::Stats, {"-"}, "", ""},
    {{"--", "--json"}, DumpMode::Source, {"--json"}, "", ""},  // a file named like an option
    {{"-"}, DumpMode::Source, {"-"}, "", ""},                  // standard input
    {{"--help", "--bogus"}, DumpMode::Help, {}, "", ""},       // help wins over what follows
    {{"--version"}, DumpMode::Version, {}, "", ""},
    {{}, DumpMode::Source, {}, "", "no file given"},
    {{"A", "B"}, DumpMode::Source, {}, "", "one file at a time, not 2"},
    {{"--diff", "A"}, DumpMode::Source, {}, "", "--diff compares two databases"},
    {{"--diff", "-", "-"}, DumpMode::Source, {}, "", "standard input can be only one"},
    {{"--bogus", "A"}, DumpMode::Source, {}, "", "unknown option '--bogus'"},
    {{"--csv", "--check", "A"}, DumpMode::Source, {}, "", "only one of --csv, --check"},
    {{"--json", "--csv", "A"}, DumpMode::Source, {}, "", "--json is a mode of its own"},
    {{"A", "-o"}, DumpMode::Source, {}, "", "-o needs a value"},
    {{"A", "--output="}, DumpMode::Source, {}, "", "-o needs a file name"},
    {{"--check", "-o", "X", "A"}, DumpMode::Source, {}, "", "report on standard output"},
    {{"--lint", "--utf8", "A"}, DumpMode::Source, {}, "", "--utf8 is for"},
    {{"--format", "csv", "A"}, DumpMode::Source, {}, "", "go with --import"},
    {{"--import", "--format", "xlsb", "A"}, DumpMode::Source, {}, "", "ods or xls, not 'xlsb'"},
    {{"--sheet", "S", "A"}, DumpMode::Source, {}, "", "--sheet go with --import"},
    {{"--xlsx", "A"}, DumpMode::Source, {}, "", "--xlsx writes a workbook, which goes to a file"},
    {{"--xlsx", "A", "-o", "-"}, DumpMode::Source, {}, "", "give -o FILE.xlsx"},
};

TEST(ParseDumpOptions, ReadsTheCommandLine) {
  for (const OptionCase& c : kCases) {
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
    EXPECT_EQ(options.inputs, c.inputs) << line;
    EXPECT_EQ(options.output, c.output) << line;
  }
}

}  // namespace
