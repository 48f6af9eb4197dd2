// SPDX-License-Identifier: MIT
// File names as words of a suggested command: as they are, in single
// quotes, or in $'...' with each control byte written out; each checked
// against what bash itself makes of the word.
#include "tovdump/text/shell_word.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/run_command.h"
#include "tovdump/text/utf8_text.h"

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
      {"\xe2\x81\xa9"
       "a",
       "$'\\xe2\\x81\\xa9a'"},                 // a pop directional isolate
      {"caf\xe9\xff", "$'caf\\xe9\\xff'"},     // bytes that are not UTF-8
      {"\xe2\x82\xac 5", "'\xe2\x82\xac 5'"},  // a letter whose bytes fall in 0x80-0x9F
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.word);
    std::string word = ShellWord(c.name);
    EXPECT_EQ(word, c.word);
    CommandResult echoed = RunCommand({"bash", "-c", "printf %s " + word}, ".");
    EXPECT_EQ(echoed.output, c.name);
  }
}

// What the word puts on a terminal: UTF-8 throughout, with no control
// character, C1 control or bidirectional control among its characters.
bool ShowsNoControl(std::string_view word) {
  for (std::size_t at = 0; at < word.size();) {
    char32_t c;
    std::size_t length;
    if (!DecodeUtf8(word, at, c, length)) return false;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
        (c >= 0x2066 && c <= 0x2069)) {
      return false;
    }
    at += length;
  }
  return true;
}

// Every byte alone and between letters, and every control character in
// UTF-8: none reaches the terminal raw.
TEST(ShellWord, PutsNoControlOnTheTerminal) {
  std::vector<std::string> names;
  for (int byte = 0; byte < 256; ++byte) {
    names.emplace_back(1, static_cast<char>(byte));
    names.push_back("a" + std::string(1, static_cast<char>(byte)) + "b");
  }
  for (const char* control : {"\xc2\x80", "\xc2\x9b", "\xc2\x9f", "\xe2\x80\xaa", "\xe2\x80\xae",
                              "\xe2\x81\xa6", "\xe2\x81\xa9"}) {
    names.push_back(std::string("x") + control + "y");
  }
  for (const std::string& name : names) {
    std::string word = ShellWord(name);
    EXPECT_TRUE(ShowsNoControl(word)) << word;
  }
}

}  // namespace
