#include "files/source_passes.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/run_state.h"
#include "platform/error_numbers.h"
#include "support/run_end.h"
#include "support/scratch_folder.h"

namespace {

std::string Lines(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  return bytes;
}

struct CountCase {
  const char* why;
  std::string bytes;
  std::int64_t count;
  bool ok;
};

TEST(CountSourceLines, CountsEveryLineAndTestsForMultiplesOfSeven) {
  const CountCase cases[] = {
      {"an empty source", "", 0, true},
      {"a source that starts with 0x1A", "\x1A" "abc\r\n", 0, true},
      {"one question", Lines(7), 7, true},
      {"one line too many", Lines(8), 8, false},
      {"LF line ends make one single line", "a\nb\nc\nd\ne\nf\ng\n", 1, false},
      {"the largest source of 16-bit counts", Lines(32767), 32767, true},
      // A 16-bit count would wrap to -32762 here and refuse a good source.
      {"more lines than a 16-bit count holds", Lines(32774), 32774, true},
      {"a wrapped 16-bit count would be a multiple of seven", Lines(65536 + 4), 65540, false},
  };
  ScratchFolder folder;
  CurrentDirectory inside(folder.Path());
  for (const CountCase& c : cases) {
    folder.Write("BASEBALL.TXT", c.bytes);
    LineCount = 0;
    LinesOk = false;
    RunEnd end = RunStep([] {
      TextReader reader = OpenSourceFile();
      CountSourceLines(reader);
      EXPECT_EQ(reader.file, -1) << "the count pass closes its reader";
    });
    EXPECT_EQ(end.errorNumber, -1) << c.why;
    EXPECT_EQ(LineCount, c.count) << c.why;
    EXPECT_EQ(LinesOk, c.ok) << c.why;
  }
  LineCount = 0;
}

TEST(ReadQuestionGroup, ReadsSevenLinesAndFailsOnAShortLastGroup) {
  ScratchFolder folder;
  CurrentDirectory inside(folder.Path());
  folder.Write("BASEBALL.TXT", Lines(13));
  RunEnd end = RunStep([] {
    TextReader reader = OpenSourceFile();
    QuestionGroup group;
    ReadQuestionGroup(reader, group);
    EXPECT_EQ(group[0], "line 1");
    EXPECT_EQ(group[6], "line 7");
    EXPECT_FALSE(TextReaderAtEnd(reader));
    ReadQuestionGroup(reader, group);  // six lines are left
  });
  EXPECT_EQ(end.errorNumber, InputPastEndOfFile);
}

TEST(OpenSourceFile, AMissingSourceIsFileNotFound) {
  ScratchFolder folder;
  CurrentDirectory inside(folder.Path());
  RunEnd end = RunStep([] { OpenSourceFile(); });
  EXPECT_EQ(end.errorNumber, FileNotFound);
  EXPECT_NE(end.output.find("File not found in module TOVCOMP  at address "), std::string::npos);
}

}  // namespace
