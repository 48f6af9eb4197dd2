// SPDX-License-Identifier: MIT
#include "files/source_passes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/base/error_numbers.h"
#include "support/run_end.h"
#include "support/scratch_folder.h"

namespace {

// Tests the reading of BASEBALL.TXT: opening it, counting its lines, and taking seven lines at a
// time either into a group or straight into a record. Each case writes the source into a scratch
// folder made current, then opens a TextReader and reads within RunStep, whose result tells the
// error number and, where checked, the call site. The count pass closes its reader, so a reading
// pass needs a newly opened one. Results that are checked after a step live outside it, so they
// survive a run that ends in an error.
std::string Lines(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  return bytes;
}

// Here ok means that the count is a multiple of seven, which 0 is too. It does not mean that the
// run went without error: a source with a bad count still ends with -1.
struct CountCase {
  const char* why;
  std::string bytes;
  std::int64_t count;
  bool ok;
};

// Only a CR ends a line, so seven letters each followed by an LF count as one line, and one is no
// multiple of seven. The 32767 lines are 7 * 4681, and 32774 is one question more.
TEST(CountSourceLines, CountsEveryLineAndTestsForMultiplesOfSeven) {
  const CountCase cases[] = {
      {"an empty source", "", 0, true},
      {"a source that starts with 0x1A",
       "\x1A"
       "abc\r\n",
       0, true},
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
    SourceLineCount counted;
    // The callback must get 1, 2, 3 and so on without a gap, so at the end shown equals the count.
    // For an empty source it is not called at all and shown stays 0.
    std::int64_t shown = 0;
    RunEnd end = RunStep([&] {
      TextReader reader = OpenSourceFile();
      counted = CountSourceLines(reader, [&](std::int64_t n) {
        EXPECT_EQ(n, shown + 1) << "told after every line";
        shown = n;
      });
      // Checked inside the step because the reader is local to it and would be gone afterwards.
      EXPECT_FALSE(reader.IsOpen()) << "the count pass closes its reader";
    });
    EXPECT_EQ(end.errorNumber, -1) << c.why;
    EXPECT_EQ(counted.lineCount, c.count) << c.why;
    EXPECT_EQ(counted.linesOk, c.ok) << c.why;
    EXPECT_EQ(shown, c.count) << c.why;
  }
}

// Thirteen lines make one whole group and six lines over. The reader is not at its end after the
// first group, so the second read starts and runs out of input at its seventh line.
TEST(ReadQuestionGroup, ReadsSevenLinesAndFailsOnAShortLastGroup) {
  ScratchFolder folder;
  CurrentDirectory inside(folder.Path());
  folder.Write("BASEBALL.TXT", Lines(13));
  RunEnd end = RunStep([] {
    TextReader reader = OpenSourceFile();
    QuestionGroup group;
    ReadQuestionGroup(reader, group);
    EXPECT_EQ(group[0], "line 1");
    EXPECT_EQ(group[6], "l") << "the correct answer's field holds one byte";
    EXPECT_FALSE(TextReaderAtEnd(reader));
    ReadQuestionGroup(reader, group);  // six lines are left
  });
  EXPECT_EQ(end.errorNumber, InputPastEndOfFile);
}

// Each line is kept only as far as its field holds it, but read to its end:
// the next line starts in the right place, and the length rule sees all of it.
TEST(ReadQuestionGroup, KeepsWhatEachFieldHoldsAndMeasuresWholeLines) {
  ScratchFolder folder;
  CurrentDirectory inside(folder.Path());
  std::string bytes;
  // Seven lines of 8000 bytes come to 56000 together and must still pass, so the length rule
  // applies to each line by itself.
  for (char mark : std::string("ABCDEFG")) bytes += std::string(8000, mark) + "\r\n";
  // The second group has all its seven lines: one short, one of 32767 bytes and five of one
  // letter. The failure can therefore come only from the long line, though just 72 of its bytes
  // would be kept.
  bytes += "short\r\n" + std::string(32767, 'x') + "\r\n";
  for (int line = 0; line < 5; ++line) bytes += "z\r\n";
  folder.Write("BASEBALL.TXT", bytes);
  RunEnd end = RunStep([] {
    TextReader reader = OpenSourceFile();
    QuestionGroup group;
    // The call site does not affect the reading; it is what the run's end must report if this read
    // fails.
    ReadQuestionGroup(reader, group, CallSite{0x8ABB, 0x28});
    const QuestionGroup kept{std::string(72, 'A'),
                             std::string(72, 'B'),
                             std::string(45, 'C'),
                             std::string(45, 'D'),
                             std::string(45, 'E'),
                             std::string(45, 'F'),
                             "G"};
    EXPECT_EQ(group, kept);
    ReadQuestionGroup(reader, group, CallSite{0x8ABB, 0x28});  // its second line is too long
  });
  EXPECT_EQ(end.errorNumber, IllegalFunctionCall);
  EXPECT_EQ(end.site.fileCode, 0x8ABB);
  EXPECT_EQ(end.site.line, 0x28);
}

// The record read straight from the lines is the one the group makes, byte
// for byte, and a failure is the same failure at the same question.
TEST(ReadQuestionRecord, IsTheGroupsRecord) {
  // Sources containing NUL bytes are built with an explicit length, since a plain C string would
  // stop at the first NUL.
  struct {
    const char* why;
    std::string bytes;
  } cases[] = {
      {"short lines", Lines(14)},
      {"empty lines", std::string(7 * 2, '\r')},
      {"lines longer than their fields",
       [] {
         std::string bytes;
         for (char mark : std::string("ABCDEFG")) bytes += std::string(100, mark) + "\r\n";
         return bytes;
       }()},
      {"lines exactly their fields' width", std::string(72, 'q') + "\r" + std::string(72, 'r') +
                                                "\r\n" + std::string(45, 'a') + "\r" +
                                                std::string(45, 'b') + "\r" + std::string(45, 'c') +
                                                "\r" + std::string(45, 'd') + "\r" + "1\r"},
      {"dropped NULs, an LF and a CR after it inside a line",
       std::string("Q\0u\0estion\n\rstill\r", 18) + Lines(6)},
      {"NULs past a field's end", std::string(70, 'x') + std::string("\0\0yz\r", 5) + Lines(6)},
      {"a line too long", std::string(32767, 'x') + "\r\n" + Lines(6)},
      {"a group cut short", Lines(10)},
      {"the end marker inside a group", Lines(3) + "\x1A" + Lines(4)},
      {"a last line with no line end", Lines(6) + "last"},
      {"many questions of every length, some lines with a tab, an LF or a NUL",
       [] {
         // The fixed seed gives the same source on every run, so a failing case can be repeated.
         std::mt19937 random(327);
         const char* special[] = {"\t", "\n", "\0"};
         std::string bytes;
         for (int line = 0; line < 7 * 300; ++line) {
           // Lengths run from 0 to 99, so lines fall below and above both field widths, 45 and 72.
           std::string text(random() % 100, static_cast<char>('a' + line % 26));
           // The count of 1 is what lets a NUL be inserted. An LF that lands at the very end of
           // the text turns the CR after it into a character, so two lines join and the last group
           // may come up short; both ways must then fail alike.
           if (random() % 8 == 0)
             text.insert(random() % (text.size() + 1), special[random() % 3], 1);
           bytes += text + (random() % 4 == 0 ? "\r" : "\r\n");
         }
         return bytes;
       }()},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    CurrentDirectory inside(folder.Path());
    folder.Write("BASEBALL.TXT", c.bytes);
    std::vector<std::string> records[2];
    RunEnd ends[2];
    // Way 0 reads a group and fills the record from it; way 1 reads the record directly. Each
    // opens the source anew and numbers its questions from 1.
    for (int way = 0; way < 2; ++way) {
      ends[way] = RunStep([&] {
        TextReader reader = OpenSourceFile();
        std::int16_t number = 0;
        while (!TextReaderAtEnd(reader)) {
          // Zeroed for each question, so both ways start from the same bytes and nothing of the
          // previous record can hide a field left unfilled.
          QuestionRecord record{};
          ++number;
          if (way == 0) {
            QuestionGroup group;
            ReadQuestionGroup(reader, group);
            FillQuestionRecord(number, group, record);
          } else {
            ReadQuestionRecord(reader, number, record);
          }
          // Reached only after a complete read, so a failing question adds nothing. With ten lines
          // each way keeps one record and then fails, and equal lists show that both failed at the
          // same question.
          records[way].emplace_back(reinterpret_cast<const char*>(&record), sizeof record);
        }
      });
    }
    EXPECT_EQ(records[1], records[0]) << c.why;
    EXPECT_EQ(ends[1].errorNumber, ends[0].errorNumber) << c.why;
  }
}

// Nothing is written to the scratch folder, so the open itself must fail. It takes a call site as
// the reads do, and the error has to carry that one.
TEST(OpenSourceFile, AMissingSourceIsFileNotFound) {
  ScratchFolder folder;
  CurrentDirectory inside(folder.Path());
  RunEnd end = RunStep([] { OpenSourceFile(CallSite{0x8ABB, 0x16}); });
  EXPECT_EQ(end.errorNumber, FileNotFound);
  EXPECT_EQ(end.site.fileCode, 0x8ABB) << "reported from the caller's site";
  EXPECT_EQ(end.site.line, 0x16);
}

}  // namespace
