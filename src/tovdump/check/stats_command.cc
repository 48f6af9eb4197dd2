// SPDX-License-Identifier: MIT
#include "tovdump/check/stats_command.h"

#include <cstring>
#include <utility>

#include "files/question_record.h"
#include "tovdump/check/question_stats.h"
#include "tovdump/io/database_or_source.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/io/source_lines.h"
#include "tovdump/io/unfinished_run.h"
#include "tovdump/records/database_check.h"

namespace {

// The stats of a database, or the failure to read it.
Failure CountDatabase(InputFile& input, QuestionStats& stats) {
  RecordStream records(input);
  std::string_view record;
  DatabaseFault fault;
  std::uint64_t faults = 0;
  while (records.Next(record)) {
    if (FindNumberFault(records.Index(), record, fault)) ++faults;
    // A record with a number fault is still counted as a question. A database has no lines as
    // written, so Note gets null for them.
    stats.Note(record, nullptr);
  }
  if (records.ReadFailure()) return records.ReadFailure();
  if (FindTailFault(records.Records(), records.TailBytes(), fault)) ++faults;
  UnfinishedRun run = UnfinishedRun::No;
  if (Failure failure = LookForUnfinishedRun(input, run)) return failure;
  bool unfinished = run != UnfinishedRun::No;
  if (unfinished) stats.trouble = UnfinishedRunText(run, records.Records());
  // Faults are added after the unfinished run's text, parted by "; ", so that neither hides the
  // other. Both are told as trouble in the stats, not returned as a Failure.
  if (faults != 0) {
    stats.trouble += (unfinished ? "; " : "") + std::to_string(faults) +
                     (faults == 1 ? " fault" : " faults") +
                     " in its layout (tovdump --check lists them)";
  }
  return {};
}

// The stats of a source, read by the compiler's own reader from where the
// input stands, through a descriptor of its own, or the failure to read it.
Failure CountSource(const InputFile& input, QuestionStats& stats) {
  stats.source = true;
  FileResult copy = DuplicateFile(input.fd);
  if (copy.Failed()) return std::strerror(copy.error);
  OpenFile source(static_cast<int>(copy.value));
  std::uint64_t lines = 0;
  QuestionGroup group;
  QuestionRecord record;
  std::size_t place = 0;
  // Seven lines fill the group, then become one record. Of 15 lines, two questions are noted and
  // one line stays in the group unused; the remainder 15 % 7 = 1 tells of it after the read.
  Expected<SourceEnd> end = ReadSourceLines(std::move(source), [&](std::string& line) {
    group[place].swap(line);
    ++lines;
    if (++place < group.size()) return;
    place = 0;
    // This question is not yet noted, so its number is the count so far plus one: 0 + 1 for the
    // first.
    FillQuestionRecord(static_cast<std::int16_t>(stats.questions + 1), group, record);
    std::array<std::string_view, 7> written;
    for (std::size_t k = 0; k < group.size(); ++k) written[k] = group[k];
    stats.Note(std::string_view(reinterpret_cast<const char*>(&record), sizeof record), &written);
  });
  if (!end) return end.TakeFailure();
  if (*end == SourceEnd::LineTooLong) {
    stats.trouble =
        "line " + std::to_string(lines + 1) +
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

int CountQuestions(const StatsRequest& request) {
  DatabaseOrSource opened;
  if (Failure failure = OpenDatabaseOrSource(request.operand, false, opened)) {
    return Reported(failure);
  }
  InputFile& input = opened.input;
  QuestionStats stats;
  Failure unread = opened.IsDatabase() ? CountDatabase(input, stats) : CountSource(input, stats);
  // About keeps the name a failure already has, as one from LookForUnfinishedRun does, and gives
  // the file's to one that holds only a cause, such as strerror's text.
  if (unread) return Reported(std::move(unread).About(input.name));
  DumpOutput report;
  report.OpenReport();
  report.Gather(request.report == ReportForm::Json
                    ? FormatStatsJson(input.name, stats, request.texts == TextForm::Decoded)
                    : FormatStats(input.name, stats));
  if (Failure unwritten = report.Finish()) return Reported(unwritten);
  // Trouble found in the file is part of the report and does not change the status; only a failure
  // to open, read or write returns earlier.
  return DoneStatus;
}
