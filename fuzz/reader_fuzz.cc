// SPDX-License-Identifier: MIT
// Arbitrary bytes as a question source: through the text reader (kept and
// measured lines, two block sizes), the count and the record filler, checked
// against a byte-at-a-time reading of the line rules and against what must
// always hold.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/question_record.h"
#include "files/source_passes.h"
#include "files/text_reader.h"
#include "platform/base/run_stop.h"
#include "platform/system/file_system.h"

namespace {

// Serves one fuzz input as if it were a file, then reads it several ways and compares the results.
// gData, gSize and gOffset hold the current input and the read position, and the file calls below
// work on them, so only one reader may be open at a time. The call table has to be installed
// before the first reader opens. For each input, ReferenceLines gives the expected lines, the
// Reader helpers collect what the real reader returns, and a false from either side means the
// reading was cut short and is itself compared.
const std::uint8_t* gData = nullptr;
std::size_t gSize = 0;
std::size_t gOffset = 0;
constexpr int SourceFd = 1000;

// The path is ignored, so the name passed to OpenTextReader needs no file on disk. Rewinding here
// lets every pass over the same input start at its first byte.
int MemoryOpen(const char*, int, mode_t) {
  gOffset = 0;
  return SourceFd;
}
ssize_t MemoryRead(int, void* into, std::size_t count) {
  // gOffset never passes gSize, so the subtraction cannot wrap. With 10 bytes and offset 8, a
  // request for 15000 gives 2, and the next gives 0, which is how read reports the end of a file.
  std::size_t n = std::min(count, gSize - gOffset);
  std::memcpy(into, gData + gOffset, n);
  gOffset += n;
  return static_cast<ssize_t>(n);
}
// This call and the other No calls fail with -1, so a reading pass that tried to change a file
// would get an error and leave the disk alone.
ssize_t NoWrite(int, const void*, std::size_t) {
  return -1;
}
off_t NoSeek(int, off_t, int) {
  return -1;
}
int MemoryClose(int) {
  return 0;
}
int NoUnlink(const char*) {
  return -1;
}
int NoRename(const char*, const char*) {
  return -1;
}
int NoSync(int) {
  return -1;
}
int NoSetAttribute(int, const char*, const void*, std::size_t, int) {
  return -1;
}
ssize_t NoGetAttribute(int, const char*, void*, std::size_t) {
  return -1;
}
int NoRemoveAttribute(int, const char*) {
  return -1;
}
int NoLink(int, const char*, int, const char*, int) {
  return -1;
}
int NoChown(int, uid_t, gid_t) {
  return -1;
}

// The entries are matched by position. MemoryClose and NoSync have the same signature, so swapping
// them would still compile.
const FileSystemCalls MemoryCalls{
    MemoryOpen, MemoryRead, NoWrite, NoSeek, MemoryClose, NoUnlink, NoRename, NoSync,
    NoSetAttribute, NoGetAttribute, NoRemoveAttribute, NoLink, NoChown,
    // A file replaced whole: none is, in memory.
    SystemFileCalls().mkostemp, SystemFileCalls().fchmod, SystemFileCalls().rename,
    SystemFileCalls().fstat, SystemFileCalls().stat, SystemFileCalls().realpath};

// Aborting makes the fuzzer keep the input as a crash; the message tells which rule failed.
void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

// The line rules one byte at a time: the reference the reader must agree with.
// Returns false when a line would reach 32767 bytes.
bool ReferenceLines(std::vector<std::string>& lines) {
  std::size_t end = 0;
  while (end < gSize && gData[end] != 0x1A) ++end;
  std::size_t i = 0;
  // A line begins only if a byte is left, so "A\r" is one line, not two, and an empty input has
  // none.
  while (i < end) {
    std::string line;
    // True only directly after a stored LF. A CR there is text: "A\n\rB" is one line of four
    // bytes, while "A\r\nB" is two lines.
    bool afterLf = false;
    for (;;) {
      if (i == end) break;
      std::uint8_t b = gData[i++];
      // A NUL is dropped and not counted in the length, yet it separates its neighbours: after LF
      // NUL, a CR ends the line again.
      if (b == 0) {
        afterLf = false;
        continue;
      }
      if (b == '\r' && !afterLf) {
        // Only an LF right behind the CR belongs to the line end. In CR NUL LF the LF becomes the
        // first byte of the next line.
        if (i < end && gData[i] == '\n') ++i;
        break;
      }
      line += static_cast<char>(b);
      if (line.size() > LongestLine) return false;
      afterLf = b == '\n';
    }
    lines.push_back(line);
  }
  return true;
}

// Reads every line; false when the run ended (a line too long).
bool ReaderLines(std::size_t capacity, bool keep, std::vector<std::string>& lines) {
  try {
    TextReader reader = OpenTextReader("BASEBALL.TXT", capacity);
    std::string line;
    while (!TextReaderAtEnd(reader)) {
      if (keep) {
        ReadTextLine(reader, line);
      } else {
        SkipTextLine(reader);
      }
      // When lines are only skipped, `line` stays empty, so the entries then carry nothing but
      // their count.
      lines.push_back(line);
    }
    CloseTextReader(reader);
    return true;
  } catch (const FatalError& failure) {
    Check(failure.number == 5, "only a long line can end the reading");
    return false;
  }
}

// Every line's first `keep` bytes and whole length, as the compile pass reads
// them; false when the run ended.
bool ReaderStarts(std::size_t keep, std::vector<std::string>& starts,
                  std::vector<std::size_t>& lengths) {
  try {
    TextReader reader = OpenTextReader("BASEBALL.TXT", 15000);
    std::string line;
    while (!TextReaderAtEnd(reader)) {
      // The return value is the length of the whole line, although `line` receives no more than
      // `keep` bytes of it.
      lengths.push_back(ReadTextLineStart(reader, line, keep));
      starts.push_back(line);
    }
    CloseTextReader(reader);
    return true;
  } catch (const FatalError& failure) {
    Check(failure.number == 5, "only a long line can end the reading");
    return false;
  }
}

// The records of the source as the compile pass reads them, each group's
// lines straight into the record's fields; false when the run ended.
bool ReaderRecords(std::vector<std::string>& records) {
  try {
    TextReader reader = OpenTextReader("BASEBALL.TXT", 15000);
    std::int16_t number = 0;
    while (!TextReaderAtEnd(reader)) {
      QuestionRecord record{};
      ReadQuestionRecord(reader, ++number, record);
      // The raw bytes of the whole record are kept, so the later comparison covers every field.
      records.emplace_back(reinterpret_cast<const char*>(&record), sizeof record);
    }
    CloseTextReader(reader);
    return true;
  } catch (const FatalError& failure) {
    // Groups completed before the failure stay in `records`; the count check relies on that.
    Check(failure.number == 5 || failure.number == 62,
          "only a long line or a group cut short can end the records");
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseFileSystemCalls(&MemoryCalls);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gData = data;
  gSize = size;
  std::vector<std::string> expected, kept, smallBlocks, measured;
  bool fits = ReferenceLines(expected);
  // Blocks of 1 to 16 bytes make line ends and long lines straddle block borders. A first byte of
  // 65 gives 1 + 65 % 16 = 2; an empty input has no first byte and takes 1.
  std::size_t smallCapacity = size > 0 ? 1 + data[0] % 16 : 1;
  Check(ReaderLines(15000, true, kept) == fits, "the length rule");
  Check(ReaderLines(smallCapacity, true, smallBlocks) == fits, "the length rule, small blocks");
  Check(ReaderLines(15000, false, measured) == fits, "the length rule, measured lines");
  // Past the length limit each list stops partway, so only the agreement on failing can be
  // compared.
  if (!fits) return 0;
  Check(kept == expected, "the lines follow the line rules");
  Check(smallBlocks == expected, "the block size makes no difference");
  Check(measured.size() == expected.size(), "the count pass counts every line");
  std::vector<std::string> starts;
  std::vector<std::size_t> lengths;
  // Widths run from 0 to 79; at 0 nothing is kept, but the length must still be right.
  std::size_t keep = size > 1 ? data[1] % 80 : 0;
  Check(ReaderStarts(keep, starts, lengths), "the length rule, line starts");
  Check(starts.size() == expected.size(), "every line start is read");
  for (std::size_t i = 0; i < starts.size() && i < expected.size(); ++i) {
    Check(starts[i] == expected[i].substr(0, keep), "a line start is the line cut to the width");
    Check(lengths[i] == expected[i].size(), "the whole line is measured");
  }

  std::vector<std::string> records;
  bool whole = ReaderRecords(records);
  // With 15 lines, 15 % 7 = 1, so the reader must fail in the third group and leave two records.
  Check(whole == (kept.size() % 7 == 0), "the records end where the groups do");
  Check(records.size() == kept.size() / 7, "a record for every whole group");
  std::int16_t number = 0;
  QuestionRecord record;
  for (std::size_t first = 0; first + 7 <= kept.size(); first += 7) {
    QuestionGroup group;
    for (std::size_t k = 0; k < 7; ++k) {
      const std::string& line = kept[first + k];
      Check(line.find('\0') == std::string::npos, "no NUL in a line");
      Check(line.find('\x1A') == std::string::npos, "no 0x1A in a line");
      for (std::size_t c = line.find('\r'); c != std::string::npos; c = line.find('\r', c + 1)) {
        Check(c > 0 && line[c - 1] == '\n', "a CR only directly after an LF");
      }
      group[k] = line;
    }
    ++number;
    FillQuestionRecord(number, group, record);
    static_assert(sizeof record == 327);
    // The number is stored low byte first: 300 becomes 44, then 1.
    Check(record.number[0] == (number & 0xFF) && record.number[1] == (number >> 8),
          "records are numbered 1, 2, 3 ...");
    // Compares at most 72 bytes, and for a shorter line only its own length.
    Check(std::memcmp(record.questionLine1, group[0].data(),
                      std::min<std::size_t>(group[0].size(), 72)) == 0,
          "a field starts with its line");
    std::size_t at = first / 7;
    Check(at < records.size() &&
              records[at] == std::string(reinterpret_cast<const char*>(&record), sizeof record),
          "a record read straight from the lines is the group's record");
  }
  return 0;
}
