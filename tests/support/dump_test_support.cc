// SPDX-License-Identifier: MIT
#include "support/dump_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "files/question_record.h"
#include "files/source_passes.h"
#include "files/text_reader.h"
#include "platform/base/run_stop.h"
#include "platform/system/file_system.h"
#include "tovdump/records/record_fields.h"

// Makes test input for tovdump and gets databases three ways: packed directly by MakeRecord,
// compiled in this process by the compiler's own reader, or compiled by the built program.
// RandomLineBytes feeds both RandomDatabase, whose texts go straight into records, and
// RandomSource, whose texts become source lines. The random choices are remainders of the caller's
// mt19937, so the same seed gives the same bytes with any standard library.
std::string RandomLineBytes(std::mt19937& random, std::size_t length) {
  std::string bytes;
  while (bytes.size() < length) {
    unsigned pick = random() % 16;
    // After an LF, picks 0 to 5 give a CR, so the LF and space branches are out of reach there; a
    // second LF can still come from the random byte.
    if (!bytes.empty() && bytes.back() == '\n' && pick < 6) {
      bytes += '\r';
    } else if (pick < 4) {
      bytes += '\n';
    } else if (pick < 6) {
      bytes += ' ';
    } else {
      unsigned byte;
      // The + 1 keeps NUL out; a CR is drawn again because it may only follow an LF, which the
      // first branch checks.
      do byte = 1 + random() % 255;
      while (byte == 0x0D || byte == 0x1A);
      bytes += static_cast<char>(byte);
    }
  }
  return bytes;
}

std::string RandomDatabase(std::mt19937& random, std::size_t records, std::size_t shift) {
  std::string database;
  for (std::size_t index = 0; index < records; ++index) {
    std::vector<std::string> texts;
    for (std::size_t place = 0; place < RecordTextFields.size(); ++place) {
      std::size_t width = RecordTextFields[place].width;
      // The remainder by width + 1 lets a text fill its field: for a width of 3 the lengths run 0,
      // 1, 2, 3, 0.
      std::size_t length = (index + shift + place) % (width + 1);
      std::string text = RandomLineBytes(random, length);
      // The cases a writer most easily gets wrong, in turn.
      switch ((index + place) % 4) {
        case 0:
          // These cases overwrite bytes instead of adding them, so the length chosen above stands;
          // a text too short for its case stays as it is.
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

std::string MakeRecord(int number, const std::vector<std::string>& texts) {
  std::string record;
  // Low byte first: number 300 is 0x012C and gives 0x2C, then 0x01.
  record += static_cast<char>(number & 0xFF);
  record += static_cast<char>((number >> 8) & 0xFF);
  for (std::size_t place = 0; place < RecordTextFields.size(); ++place) {
    // Missing texts give blank fields; texts past the last field are ignored.
    std::string text = place < texts.size() ? texts[place] : "";
    text.resize(RecordTextFields[place].width, ' ');
    record += text;
  }
  return record;
}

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
    // ADD_FAILURE marks the test as failed without leaving the function, hence the return. 15
    // lines stop here; 14 go on to the second pass.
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
      // Copies the record as it lies in memory, so the layout of QuestionRecord is the layout of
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
  EXPECT_EQ(run.status, 0) << run.output;
  std::string database = folder.Read("TOVRANE.DAT");
  // The next run would move this one aside; keep the folder as it was.
  std::remove(folder.PathOf("TOVRANE.DAT").c_str());
  std::remove(folder.PathOf("OLDDATA").c_str());
  return database;
}

CommandResult RunTovdump(const std::vector<std::string>& args, const std::string& dir) {
  std::vector<std::string> argv{TOVDUMP_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, dir);
}

std::string RandomSource(std::mt19937& random, std::size_t questions) {
  std::vector<std::string> texts;
  for (std::size_t line = 0; line < questions * 7; ++line) {
    texts.push_back(RandomLineBytes(random, random() % 90));
  }
  std::string source;
  for (std::size_t line = 0; line < texts.size(); ++line) {
    const std::string& text = texts[line];
    for (std::size_t at = 0; at < text.size(); ++at) {
      // A NUL between an LF and its CR would make that CR a line end instead of text.
      if (text[at] != '\r' && random() % 20 == 0) source += '\0';
      source += text[at];
    }
    // A lone CR before a text that starts with LF would read as one CR LF and swallow the text's
    // first byte.
    bool nextStartsWithLf =
        line + 1 < texts.size() && !texts[line + 1].empty() && texts[line + 1].front() == '\n';
    if (!text.empty() && text.back() == '\n') {
      // The length is given because the literal starts with a NUL, where a plain conversion would
      // stop.
      source += std::string("\0\r\n", 3);
    } else if (!nextStartsWithLf && random() % 4 == 0) {
      source += '\r';
    } else {
      source += "\r\n";
    }
  }
  return source;
}

Bank MakeBank(int questions) {
  Bank bank;
  for (int q = 1; q <= questions; ++q) {
    bank.push_back({"Q" + std::to_string(q), "", "a", "b", "c", "d", "1"});
  }
  return bank;
}

std::string Image(const Bank& bank) {
  std::string image;
  for (std::size_t at = 0; at < bank.size(); ++at) {
    image += MakeRecord(static_cast<int>(at + 1), bank[at]);
  }
  return image;
}

std::string Source(const std::vector<std::string>& lines) {
  std::string source;
  for (const std::string& line : lines) source += line + "\r\n";
  return source;
}
