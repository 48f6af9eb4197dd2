// SPDX-License-Identifier: MIT
#include "tovdump/check/stats_command.h"

#include <cstring>
#include <utility>

#include "files/question_record.h"
#include "files/text_reader.h"
#include "platform/base/error_messages.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"
#include "platform/system/environment.h"
#include "platform/system/file_replacement.h"
#include "tovdump/check/question_stats.h"
#include "tovdump/check/unfinished_run.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/input_start.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/io/spreadsheet_input.h"
#include "tovdump/io/write_bytes.h"
#include "tovdump/records/database_check.h"

namespace {

// A pipe cannot be looked at before it is read: its bytes are first copied
// into a file with no name, which is then read in its place. The cause of a
// failure, or empty.
std::string HoldPipe(InputFile& input, OpenFile& held) {
  FileResult created = CreateUnnamedFile(TemporaryFolder());
  if (created.Failed()) return std::string("cannot hold the input: ") + std::strerror(created.error);
  held = OpenFile(static_cast<int>(created.value));
  char block[65536];
  for (;;) {
    FileResult got = ReadFileBlock(input.fd, block, sizeof block);
    if (got.Failed()) return std::strerror(got.error);
    if (got.value == 0) break;
    std::string failure =
        WriteEveryByte(held.Descriptor(), std::string_view(block, static_cast<std::size_t>(got.value)));
    if (!failure.empty()) return "cannot hold the input: " + failure;
  }
  FileResult rewound = SetFilePosition(held.Descriptor(), 0);
  if (rewound.Failed()) return std::strerror(rewound.error);
  input.fd = held.Descriptor();
  return {};
}

// Whether the input starts as a database does, into `database`; the cause of
// a failure to read its start or to go back to it, or empty.
std::string LooksLikeDatabase(InputFile& input, bool& database) {
  unsigned char start[2] = {0, 0};
  FileResult got = ReadFileBlock(input.fd, start, sizeof start);
  if (got.Failed()) return std::strerror(got.error);
  FileResult rewound = SetFilePosition(input.fd, 0);
  if (rewound.Failed()) return std::strerror(rewound.error);
  database = got.value == 0 || start[0] == 0 || (start[0] == 1 && start[1] == 0);
  return {};
}

// The stats of a database; the cause of a failure to read it, or empty.
std::string CountDatabase(InputFile& input, QuestionStats& stats) {
  RecordStream records(input);
  std::string_view record;
  DatabaseFault fault;
  std::uint64_t faults = 0;
  while (records.Next(record)) {
    if (FindNumberFault(records.Index(), record, fault)) ++faults;
    stats.Note(record, nullptr);
  }
  if (!records.Failure().empty()) return records.Failure();
  if (FindTailFault(records.Records(), records.TailBytes(), fault)) ++faults;
  bool unfinished = false;
  std::string failure = LookForUnfinishedRun(input, unfinished);
  if (!failure.empty()) return failure;
  if (unfinished) stats.trouble = UnfinishedRunText(records.Records());
  if (faults != 0) {
    stats.trouble += (unfinished ? "; " : "") + std::to_string(faults) +
                     (faults == 1 ? " fault" : " faults") +
                     " in its layout (tovdump --check lists them)";
  }
  return {};
}

// The stats of a source, read by the compiler's own reader from where the
// input stands, through a descriptor of its own; the cause of a failure to
// read it, or empty.
std::string CountSource(const InputFile& input, QuestionStats& stats) {
  stats.source = true;
  FileResult copy = DuplicateFile(input.fd);
  if (copy.Failed()) return std::strerror(copy.error);
  OpenFile source(static_cast<int>(copy.value));
  std::uint64_t lines = 0;
  try {
    TextReader reader = OpenTextReaderOn(std::move(source), SourceBlockSize);
    QuestionGroup group;
    QuestionRecord record;
    std::size_t place = 0;
    while (!TextReaderAtEnd(reader)) {
      ReadTextLine(reader, group[place]);
      ++lines;
      if (++place < group.size()) continue;
      place = 0;
      FillQuestionRecord(static_cast<std::int16_t>(stats.questions + 1), group, record);
      std::array<std::string_view, 7> written;
      for (std::size_t k = 0; k < group.size(); ++k) written[k] = group[k];
      stats.Note(std::string_view(reinterpret_cast<const char*>(&record), sizeof record), &written);
    }
    CloseTextReader(reader);
  } catch (const FatalError& failure) {
    if (failure.number != IllegalFunctionCall) return std::string(ErrorMessage(failure.number));
    stats.trouble = "line " + std::to_string(lines + 1) +
                    " is 32767 bytes or longer, where the compiler stops (tovdump --lint tells more)";
    return {};
  }
  if (lines % 7 != 0) {
    stats.trouble = "the source has " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
                    ", not a multiple of 7, so the compiler refuses it (tovdump --lint tells "
                    "more)";
  }
  return {};
}

}  // namespace

int CountQuestions(const std::string& operand, bool json, bool utf8) {
  InputFile input;
  std::string failure = OpenInputFile(operand, input);
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  OpenFile held;
  if (input.identity.kind != FileKind::Ordinary) failure = HoldPipe(input, held);
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  std::string start;
  failure = ReadStartOfInput(input, SpreadsheetLookBytes, start);
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  SpreadsheetFacts spreadsheet = RecogniseSpreadsheet(start);
  if (spreadsheet.kind != SpreadsheetKind::None) {
    Complain(input.name, SpreadsheetAnswer(spreadsheet, operand, "a database or a question source"));
    return FailedStatus;
  }
  QuestionStats stats;
  bool database = false;
  failure = LooksLikeDatabase(input, database);
  if (failure.empty()) {
    failure = database ? CountDatabase(input, stats) : CountSource(input, stats);
  }
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  DumpOutput report;
  report.OpenReport();
  report.Write(json ? FormatStatsJson(input.name, stats, utf8)
                            : FormatStats(input.name, stats));
  failure = report.Finish();
  if (!failure.empty()) {
    Complain(report.Name(), failure);
    return FailedStatus;
  }
  return DoneStatus;
}
