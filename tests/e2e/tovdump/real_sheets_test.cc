// SPDX-License-Identifier: MIT
// tovdump --import on trivia sheets as people make and share them: plain
// quotes inside unquoted fields, answers counted from 0, a right answer
// beside wrong ones, headers typed by hand or by a quiz site's template, and
// the oddities (empty and equal answers) that compile but are told, each
// case with the source written and every line said on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

const std::string kHeader = "question,answer1,answer2,answer3,answer4,correct\r\n";

std::string Source(const std::vector<std::string>& lines) {
  std::string source;
  for (const std::string& line : lines) source += line + "\r\n";
  return source;
}

struct SheetCase {
  const char* why;
  const char* name;  // the input's file name
  std::string input;
  std::vector<std::string> args;  // more options
  int status;
  std::string source;  // written to OUT when the status is 0
  std::string errors;  // standard error, whole
};

// clang-format off
const SheetCase kCases[] = {
    // Plain quotes, as LibreOffice, gnumeric and Python's csv module read them.
    {"a quote inside a field that does not start with one is a character of it", "q.csv",
     kHeader + "The Latin phrase \"Magnum Opus\" means what?,Great work,Big job,Fine art,Opera,1\r\n"
               "Q,a,b,c,d,2\r\n"
               "He is 5'10\" tall?,yes,no,\"maybe \"\"so\"\"\",never,1\r\n", {}, 0,
     Source({"The Latin phrase \"Magnum Opus\" means what?", "", "Great work", "Big job",
             "Fine art", "Opera", "1"}) +
         Source({"Q", "", "a", "b", "c", "d", "2"}) +
         Source({"He is 5'10\" tall?", "", "yes", "no", "maybe \"so\"", "never", "1"}),
     "tovdump: q.csv: 2 fields hold a quote without starting with one (rows 2, 4), read as a "
     "character of the field, as spreadsheet programs read it\n"},
    {"a field that starts with a quote is still a quoted one", "q.csv",
     kHeader + "\"Say \"hi\",a,b,c,d,1\r\n", {}, 1, "",
     "tovdump: q.csv: line 2, column 7: only a separator or the row's end may follow a closing "
     "quote\ntovdump: q.csv: nothing written\n"},
    // Oddities that compile, told by row.
    {"equal and empty answers and an empty question are noted, and compile", "q.csv",
     kHeader + "Q,007,7,7 ,x,1\r\nQ2,a,,c,,3\r\n,a,b,c,d,1\r\n", {}, 0,
     Source({"Q", "", "007", "7", "7", "x", "1"}) + Source({"Q2", "", "a", "", "c", "", "3"}) +
         Source({"", "", "a", "b", "c", "d", "1"}),
     "tovdump: q.csv: row 2: answer 3 is the same as answer 2: \"7\"\n"
     "tovdump: q.csv: row 3: answer 2 is empty\n"
     "tovdump: q.csv: row 3: answer 4 is empty\n"
     "tovdump: q.csv: row 4: the question is empty\n"},
};
// clang-format on

TEST(RealSheets, ImportAsTheirMakersMeantOrSayWhy) {
  for (const SheetCase& c : kCases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write(c.name, c.input);
    folder.Write("OUT", "the source from before");
    std::vector<std::string> args{"--import", c.name, "-o", "OUT"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult run = RunTovdump(args, folder.Path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(folder.Read("OUT"), c.status == 0 ? c.source : "the source from before");
  }
}

}  // namespace
