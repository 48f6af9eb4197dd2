// SPDX-License-Identifier: MIT
#include "files/text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/base/error_numbers.h"
#include "support/faulty_file_system.h"
#include "support/run_end.h"
#include "support/scratch_folder.h"

namespace {

using Lines = std::vector<std::string>;

struct ReaderCase {
  const char* why;
  std::string bytes;
  Lines lines;
};

// Every line of the file, read through a reader of `capacity` bytes a block,
// `ahead` blocks at a time.
Lines ReadAll(const ScratchFolder& folder, std::size_t capacity, std::size_t ahead = 1) {
  TextReader reader =
      OpenTextReader(folder.PathOf("SOURCE").c_str(), capacity, CallSite::Here(), ahead);
  Lines lines;
  std::string line;
  while (!TextReaderAtEnd(reader)) {
    ReadTextLine(reader, line);
    lines.push_back(line);
  }
  CloseTextReader(reader);
  return lines;
}

// Every line's first `keep` bytes and its whole length, through ReadTextLineStart.
struct LineStarts {
  Lines starts;
  std::vector<std::size_t> lengths;
};

LineStarts ReadAllStarts(const ScratchFolder& folder, std::size_t capacity, std::size_t keep,
                         std::size_t ahead = 1) {
  TextReader reader =
      OpenTextReader(folder.PathOf("SOURCE").c_str(), capacity, CallSite::Here(), ahead);
  LineStarts read;
  std::string line = "left from before";
  while (!TextReaderAtEnd(reader)) {
    read.lengths.push_back(ReadTextLineStart(reader, line, keep));
    read.starts.push_back(line);
  }
  CloseTextReader(reader);
  return read;
}

int CountAll(const ScratchFolder& folder, std::size_t capacity, std::size_t ahead = 1) {
  TextReader reader =
      OpenTextReader(folder.PathOf("SOURCE").c_str(), capacity, CallSite::Here(), ahead);
  int count = 0;
  while (!TextReaderAtEnd(reader)) {
    SkipTextLine(reader);
    ++count;
  }
  CloseTextReader(reader);
  return count;
}

void PrintTo(const ReaderCase& c, std::ostream* out) {
  *out << c.why;
}

using namespace std::string_literals;

const ReaderCase Cases[] = {
    {"an empty file has no line", "", {}},
    {"a first byte 0x1A ends the data at once",
     "\x1A"
     "A\r\n",
     {}},
    {"a last line without a line end is a line", "A\r\nB", {"A", "B"}},
    {"nothing after a 0x1A reaches a line",
     "A\r\nB\x1A"
     "C\r\n",
     {"A", "B"}},
    {"a 0x1A straight after a CR ends the data", "A\r\n\x1A", {"A"}},
    {"CR LF alone is one empty line", "\r\n", {""}},
    {"a blank last line counts", "A\r\n\r\n", {"A", ""}},
    {"lone CRs end lines", "A\rB\r", {"A", "B"}},
    {"CR CR LF is a line end and an empty line", "A\r\r\nB", {"A", "", "B"}},
    {"an LF alone is a character", "A\nB\r\n", {"A\nB"}},
    {"a CR straight after an LF is a character", "A\n\rB\r\n", {"A\n\rB"}},
    {"a run of LFs keeps the CR after it", "A\n\n\rB\r", {"A\n\n\rB"}},
    {"a dropped NUL ends the run of LFs", "A\n\0\rB"s, {"A\n", "B"}},
    {"only the first LF after the CR is dropped", "A\r\n\nB\r\n", {"A", "\nB"}},
    {"NULs are dropped", "A\0B\r\n"s, {"AB"}},
    {"a line of NULs is empty", "\0\0\0\r\n"s, {""}},
    {"tabs, blanks and high bytes stay", "\t A \x80\xFF\t\r\n", {"\t A \x80\xFF\t"}},
    {"a CR at the very end ends its line", "A\r", {"A"}},
    {"a 0x1A after an LF ends the data",
     "A\n\x1A"
     "B",
     {"A\n"}},
    {"an LF after a CR that follows an LF run", "A\n\rB\r\nC", {"A\n\rB", "C"}},
    {"an LF-only file is a single line", "one\ntwo\nthree\n", {"one\ntwo\nthree\n"}},
    {"an ordinary byte after LF returns to the line rule", "\nX\rY", {"\nX", "Y"}},
};

class TextReaderRules : public testing::TestWithParam<ReaderCase> {};

// Each case is read through buffers of every size from one byte up, one block
// at a time and three ahead, so that a line, a CR LF pair or an LF run split
// across two block reads, or across two fills of the buffer, is covered.
TEST_P(TextReaderRules, GivesTheLinesWhateverTheBlockSize) {
  const ReaderCase& c = GetParam();
  ScratchFolder folder;
  folder.Write("SOURCE", c.bytes);
  for (std::size_t capacity = 1; capacity <= c.bytes.size() + 1; ++capacity) {
    for (std::size_t ahead : {1, 3}) {
      EXPECT_EQ(ReadAll(folder, capacity, ahead), c.lines)
          << c.why << ", capacity " << capacity << ", ahead " << ahead;
      EXPECT_EQ(CountAll(folder, capacity, ahead), static_cast<int>(c.lines.size())) << c.why;
      // Only the start of each line kept, the whole of it measured.
      for (std::size_t keep : {0, 1, 3}) {
        LineStarts expected;
        for (const std::string& line : c.lines) {
          expected.starts.push_back(line.substr(0, keep));
          expected.lengths.push_back(line.size());
        }
        LineStarts read = ReadAllStarts(folder, capacity, keep, ahead);
        EXPECT_EQ(read.starts, expected.starts)
            << c.why << ", capacity " << capacity << ", keep " << keep;
        EXPECT_EQ(read.lengths, expected.lengths) << c.why << ", capacity " << capacity;
      }
    }
  }
  EXPECT_EQ(ReadAll(folder, 15000), c.lines) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Lines, TextReaderRules, testing::ValuesIn(Cases));

// The line rules, byte by byte, as the header states them: the reference
// that long files of mixed lines are held to.
Lines LinesByTheRules(const std::string& bytes) {
  std::size_t end = std::min(bytes.find('\x1A'), bytes.size());
  Lines lines;
  std::size_t at = 0;
  while (at < end) {
    std::string line;
    bool afterLf = false;
    while (at < end) {
      char c = bytes[at++];
      if (c == '\0') {
        afterLf = false;
      } else if (c == '\r' && !afterLf) {
        if (at < end && bytes[at] == '\n') ++at;
        break;
      } else {
        line += c;
        afterLf = c == '\n';
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// Files of many lines, most of them plain and short as a source's are, some
// with a tab, an LF, a NUL, a lone CR or an end marker at any place, read in
// the blocks and buffer of a run: every line, however it begins, and at any
// place in a block, is the rules' line.
TEST(TextReader, LongFilesOfMixedLinesFollowTheRules) {
  const std::string special[] = {"\t", "\n", std::string(1, '\0'), "\r", "\n\r", "\x1A"};
  std::mt19937 random(20270104);
  ScratchFolder folder;
  for (int file = 0; file < 40; ++file) {
    std::string bytes;
    for (int line = 0; line < 600; ++line) {
      std::string text(random() % (random() % 4 == 0 ? 200 : 90),
                       static_cast<char>('a' + line % 26));
      // One line in four holds a byte with a rule of its own; the end marker
      // is rare, so that most files go on past it.
      if (random() % 4 == 0) {
        std::size_t which = random() % (random() % 50 == 0 ? 6 : 5);
        text.insert(random() % (text.size() + 1), special[which]);
      }
      bytes += text + (random() % 8 == 0 ? "\r" : "\r\n");
    }
    folder.Write("SOURCE", bytes);
    Lines expected = LinesByTheRules(bytes);
    EXPECT_EQ(ReadAll(folder, 15000, 16), expected) << "file " << file;
    EXPECT_EQ(ReadAll(folder, 100, 1), expected) << "file " << file;
    EXPECT_EQ(CountAll(folder, 15000, 16), static_cast<int>(expected.size())) << "file " << file;
    LineStarts starts = ReadAllStarts(folder, 15000, 45, 16);
    ASSERT_EQ(starts.starts.size(), expected.size()) << "file " << file;
    for (std::size_t n = 0; n < expected.size(); ++n) {
      ASSERT_EQ(starts.starts[n], expected[n].substr(0, 45)) << "file " << file << ", line " << n;
      ASSERT_EQ(starts.lengths[n], expected[n].size()) << "file " << file << ", line " << n;
    }
  }
}

TEST(TextReader, ALineOf32766BytesIsWholeAndOneMoreEndsTheRun) {
  ScratchFolder folder;
  folder.Write("SOURCE", std::string(32766, 'x') + "\r\n" + std::string(40000, '\0') + "\r\n");
  EXPECT_EQ(ReadAll(folder, 15000), (Lines{std::string(32766, 'x'), ""}));
  LineStarts starts = ReadAllStarts(folder, 15000, 72);
  EXPECT_EQ(starts.starts, (Lines{std::string(72, 'x'), ""}));
  EXPECT_EQ(starts.lengths, (std::vector<std::size_t>{32766, 0}));

  struct LongCase {
    const char* why;
    std::string bytes;
  } longCases[] = {
      {"32767 bytes", std::string(32767, 'x') + "\r\n"},
      {"32766 bytes and an LF", std::string(32766, 'x') + "\n"},
      {"a line that never ends", std::string(100000, 'x')},
  };
  for (const LongCase& c : longCases) {
    folder.Write("SOURCE", c.bytes);
    // Kept whole, kept as far as a field holds, only measured.
    for (int kept : {0, 1, 2}) {
      RunEnd end = RunStep([&] {
        TextReader reader = OpenTextReader(folder.PathOf("SOURCE").c_str(), 15000);
        std::string line;
        if (kept == 0) ReadTextLine(reader, line);
        if (kept == 1) ReadTextLineStart(reader, line, 72);
        if (kept == 2) SkipTextLine(reader);
      });
      EXPECT_EQ(end.errorNumber, IllegalFunctionCall) << c.why << ", way " << kept;
    }
  }
}

TEST(TextReader, ReadingPastTheEndEndsTheRun) {
  ScratchFolder folder;
  for (std::string bytes : {"", "A\r\n",
                            "A\r\n\x1A"
                            "B\r\n"}) {
    folder.Write("SOURCE", bytes);
    RunEnd end = RunStep([&] {
      TextReader reader = OpenTextReader(folder.PathOf("SOURCE").c_str(), 15000);
      std::string line;
      while (!TextReaderAtEnd(reader)) ReadTextLine(reader, line);
      ReadTextLine(reader, line);
    });
    EXPECT_EQ(end.errorNumber, InputPastEndOfFile) << bytes;
  }
}

// A second pass opens the file anew, from its first byte, in the same buffer;
// a file put in the name's place between the passes is the one read.
TEST(TextReader, AReopenedReaderReadsTheFileAgainInTheSameBuffer) {
  ScratchFolder folder;
  folder.Write("SOURCE",
               "A\r\nB\x1A"
               "C\r\n");
  TextReader reader = OpenTextReader(folder.PathOf("SOURCE").c_str(), 2, CallSite::Here(), 3);
  const unsigned char* buffer = reader.Buffer();
  std::string line;
  while (!TextReaderAtEnd(reader)) ReadTextLine(reader, line);
  CloseTextReader(reader);
  folder.Write("SOURCE", "D\r\nE\r\nF");
  ReopenTextReader(reader, folder.PathOf("SOURCE").c_str());
  EXPECT_EQ(reader.Buffer(), buffer);
  Lines lines;
  while (!TextReaderAtEnd(reader)) {
    ReadTextLine(reader, line);
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (Lines{"D", "E", "F"}));
  CloseTextReader(reader);
  RunEnd end = RunStep([&] { ReopenTextReader(reader, folder.PathOf("GONE").c_str()); });
  EXPECT_EQ(end.errorNumber, FileNotFound);
}

// A file handed over open is read from where it stands, and closed with the reader.
TEST(TextReader, AnOpenFileIsReadFromWhereItStands) {
  ScratchFolder folder;
  folder.Write("SOURCE", "skip\r\nA\r\nB\r\n");
  FileResult opened = OpenFileForReading(folder.PathOf("SOURCE").c_str());
  ASSERT_FALSE(opened.Failed());
  int fd = static_cast<int>(opened.value);
  ASSERT_FALSE(SetFilePosition(fd, 6).Failed());
  TextReader reader = OpenTextReaderOn(OpenFile(fd), 4);
  Lines lines;
  std::string line;
  while (!TextReaderAtEnd(reader)) {
    ReadTextLine(reader, line);
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (Lines{"A", "B"}));
  CloseTextReader(reader);
  EXPECT_TRUE(CloseFile(fd).Failed()) << "the reader closed it";
}

TEST(TextReader, ReadsInBlocksOfItsCapacity) {
  ScratchFolder folder;
  std::string line(99, 'q');
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += line + "\r\n";  // 101000 bytes
  folder.Write("SOURCE", bytes);
  FaultyFileSystem counting({FaultyCall::Read, 0, 0});
  EXPECT_EQ(CountAll(folder, 15000), 1000);
  // Six full blocks, one part block, and the read that finds the end.
  EXPECT_EQ(FaultyFileSystem::Calls(FaultyCall::Read), 8);
}

// Reading ahead changes when the blocks are read, never which: the same reads
// of the same size, and what the reads meet (the end, a failure) comes where
// a reader of one block at a time meets it, after every line before it.
TEST(TextReader, ReadingAheadMakesTheSameReadsAndFailsAfterTheSameLines) {
  ScratchFolder folder;
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += std::string(99, 'q') + "\r\n";  // 101000 bytes
  folder.Write("SOURCE", bytes);
  for (std::size_t ahead : {1, 2, 4, 8}) {
    SCOPED_TRACE(ahead);
    {
      FaultyFileSystem counting({FaultyCall::Read, 0, 0});
      EXPECT_EQ(CountAll(folder, 15000, ahead), 1000);
      EXPECT_EQ(FaultyFileSystem::Calls(FaultyCall::Read), 8);
    }
    for (int failing : {2, 3, 5, 7, 8}) {
      FaultyFileSystem faulty({FaultyCall::Read, failing, EIO});
      int lines = 0;
      RunEnd end = RunStep([&] {
        TextReader reader =
            OpenTextReader(folder.PathOf("SOURCE").c_str(), 15000, CallSite::Here(), ahead);
        std::string line;
        while (!TextReaderAtEnd(reader)) {
          ReadTextLine(reader, line);
          ++lines;
        }
      });
      EXPECT_EQ(end.errorNumber, DeviceIoError) << "read " << failing;
      // The blocks before the failing read hold this many whole lines (all of
      // them before the read that would find the end), and the line they cut
      // off is not given.
      EXPECT_EQ(lines, std::min(1000, (failing - 1) * 15000 / 101)) << "read " << failing;
    }
  }
}

struct OpenFailure {
  const char* why;
  int error;
  int number;
};

TEST(TextReader, OpenAndReadFailuresEndTheRunWithTheirMessages) {
  ScratchFolder folder;
  folder.Write("SOURCE", std::string(20000, 'a') + "\r\n");
  const OpenFailure opens[] = {
      {"no such file", ENOENT, FileNotFound},
      {"reading not permitted", EACCES, PathFileAccessError},
      {"no further file", EMFILE, TooManyFiles},
      {"no further file in the system", ENFILE, TooManyFiles},
      {"in use by another program", ETXTBSY, PermissionDenied},
      {"no such unit", ENXIO, DeviceUnavailable},
      {"drive not ready", ENOMEDIUM, DiskNotReady},
      {"a loop of links: any other refusal", ELOOP, FileNotFound},
  };
  for (const OpenFailure& f : opens) {
    FaultyFileSystem faulty({FaultyCall::Open, 1, f.error});
    RunEnd end = RunStep([&] { OpenTextReader(folder.PathOf("SOURCE").c_str(), 15000); });
    EXPECT_EQ(end.errorNumber, f.number) << f.why;
  }
  const OpenFailure reads[] = {
      {"an I/O error at the second block", EIO, DeviceIoError},
      {"a directory read as text", EISDIR, PathFileAccessError},
      {"media not recognised", EMEDIUMTYPE, DiskMediaError},
  };
  for (const OpenFailure& f : reads) {
    FaultyFileSystem faulty({FaultyCall::Read, 2, f.error});
    RunEnd end = RunStep([&] { CountAll(folder, 15000); });
    EXPECT_EQ(end.errorNumber, f.number) << f.why;
  }
}

}  // namespace
