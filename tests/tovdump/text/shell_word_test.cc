// SPDX-License-Identifier: MIT
// File names as words of a suggested command: as they are, in single
// quotes, or in $'...' with each control byte written out; each checked
// against what bash itself makes of the word.
#include "tovdump/text/shell_word.h"

#include <gtest/gtest.h>

#include <string>

#include "support/run_command.h"

namespace {

struct WordCase {
  std::string name;
  const char* word;
};

TEST(ShellWord, QuotesANameSoThatTheShellGivesItBack) {
  const WordCase cases[] = {
      {"BANK.XLSX", "BANK.XLSX"},
      {"dir/q-1_a+b,c:d@e%f=g.csv", "dir/q-1_a+b,c:d@e%f=g.csv"},
      {"my bank.xlsx", "'my bank.xlsx'"},
      {"it's", "'it'\\''s'"},
      {"$HOME `x` \\ *", "'$HOME `x` \\ *'"},
      {"Montr\xc3\xa9"
       "al.ods",
       "'Montr\xc3\xa9"
       "al.ods'"},
      {"", "''"},
      {"b\x1b[2J\a.csv", "$'b\\e[2J\\a.csv'"},
      {"line\nbreak", "$'line\\nbreak'"},
      {"\x9b"
       "2J",
       "$'\\x9b2J'"},  // a C1 byte, not UTF-8
      {"\xc2\x9b"
       "a",
       "$'\\xc2\\x9ba'"},  // the same control in UTF-8
      {"\xe2\x80\xae"
       "txt",
       "$'\\xe2\\x80\\xaetxt'"},  // a right-to-left override
      {"it's\x01\\", "$'it\\'s\\x01\\\\'"},
      {"\x01"
       "f",
       "$'\\x01f'"},  // two digits always: f is no part of the escape
      {"caf\xc3\xa9\x7f", "$'caf\xc3\xa9\\x7f'"},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.word);
    std::string word = ShellWord(c.name);
    EXPECT_EQ(word, c.word);
    CommandResult echoed = RunCommand({"bash", "-c", "printf %s " + word}, ".");
    EXPECT_EQ(echoed.output, c.name);
  }
}

}  // namespace
