// SPDX-License-Identifier: MIT
#include "dump/dump_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "files/question_record.h"
#include "files/source_passes.h"
#include "files/text_reader.h"
#include "platform/base/run_stop.h"
#include "platform/system/file_system.h"
#include "tovdump/records/record_fields.h"

// Each turn adds one byte, so the result has exactly the length asked for. A carriage return is
// added only straight after a line feed, and the bytes 0x00 and 0x1A never occur.
std::string RandomLineBytes(std::mt19937& random, std::size_t length) {
  std::string bytes;
  while (bytes.size() < length) {
    unsigned pick = random() % 16;
    if (!bytes.empty() && bytes.back() == '\n' && pick < 6) {
      bytes += '\r';
    } else if (pick < 4) {
      bytes += '\n';
    } else if (pick < 6) {
      bytes += ' ';
    } else {
      unsigned byte;
      do byte = 1 + random() % 255;
      while (byte == 0x0D || byte == 0x1A);
      bytes += static_cast<char>(byte);
    }
  }
  return bytes;
}

// Text lengths step by one from record to record and wrap after the full width: a field of width 4
// would run 0, 1, 2, 3, 4, 0. Enough records thus cover every length from empty to full, and shift
// moves the starting point.
std::string RandomDatabase(std::mt19937& random, std::size_t records, std::size_t shift) {
  std::string database;
  for (std::size_t index = 0; index < records; ++index) {
    std::vector<std::string> texts;
    for (std::size_t place = 0; place < RecordTextFields.size(); ++place) {
      std::size_t width = RecordTextFields[place].width;
      std::size_t length = (index + shift + place) % (width + 1);
      std::string text = RandomLineBytes(random, length);
      // The cases a writer most easily gets wrong, in turn.
      switch ((index + place) % 4) {
        // These cases overwrite bytes in place, so the chosen length stays. The length checks keep
        // them off texts too short to hold the line break.
        case 0:
          if (length >= 1) text.back() = '\n';
          break;
        case 1:
          if (length >= 2) text.replace(length - 2, 2, "\n\r");
          break;
        case 2:
          if (length >= 1) text.front() = '\n';
          break;
        default:
          break;
      }
      texts.push_back(text);
    }
    database += MakeRecord(static_cast<int>(index + 1), texts);
  }
  return database;
}

// The number is stored in two bytes, low byte first, so 300 (0x012C) becomes 2C 01. Missing texts
// become all spaces, and texts beyond the last field are ignored.
std::string MakeRecord(int number, const std::vector<std::string>& texts) {
  std::string record;
  record += static_cast<char>(number & 0xFF);
  record += static_cast<char>((number >> 8) & 0xFF);
  for (std::size_t place = 0; place < RecordTextFields.size(); ++place) {
    std::string text = place < texts.size() ? texts[place] : "";
    // This pads a short text with spaces and also cuts a long one, so every record has the same
    // size.
    text.resize(RecordTextFields[place].width, ' ');
    record += text;
  }
  return record;
}

// Compiles in two passes over the file, one to count lines and one to build records. A failure is
// added to the running test; after a FatalError the records made so far are still returned.
std::string CompileInProcess(const ScratchFolder& folder, std::string_view source) {
  folder.Write("BASEBALL.TXT", source);
  std::string path = folder.PathOf("BASEBALL.TXT");
  std::string database;
  try {
    TextReader counted = OpenTextReader(path.c_str(), 15000);
    long lines = 0;
    while (!TextReaderAtEnd(counted)) {
      SkipTextLine(counted);
      ++lines;
    }
    CloseTextReader(counted);
    // A question takes seven lines: 14 lines make two records, 15 are refused, and an empty source
    // passes with an empty database.
    if (lines % 7 != 0) {
      ADD_FAILURE() << "the compiler refuses a source of " << lines << " lines";
      return {};
    }
    TextReader reader = OpenTextReader(path.c_str(), 15000);
    QuestionGroup group;
    QuestionRecord record;
    for (std::int16_t number = 1; !TextReaderAtEnd(reader); ++number) {
      ReadQuestionGroup(reader, group);
      FillQuestionRecord(number, group, record);
      // The record's bytes in memory are appended as they stand, so its layout is the layout of
      // the database.
      database.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    CloseTextReader(reader);
  } catch (const FatalError& failure) {
    ADD_FAILURE() << "the compiler stops with error " << int{failure.number};
  }
  return database;
}

std::string CompileWithTovcomp(const ScratchFolder& folder, std::string_view source) {
  folder.Write("BASEBALL.TXT", source);
  CommandResult run = RunTovcomp(folder.Path());
  // A bad status marks the test as failed but does not stop here, so the cleanup below still runs.
  EXPECT_EQ(run.status, 0) << run.output;
  std::string database = folder.Read("TOVRANE.DAT");
  // The next run would move this one aside; keep the folder as it was.
  std::remove(folder.PathOf("TOVRANE.DAT").c_str());
  std::remove(folder.PathOf("OLDDATA").c_str());
  return database;
}

// The arguments leave out the program name, which is put in front here. File names in them can be
// relative to dir, where the program runs.
CommandResult RunTovdump(const std::vector<std::string>& args, const std::string& dir) {
  std::vector<std::string> argv{TOVDUMP_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, dir);
}
