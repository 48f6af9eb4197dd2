// SPDX-License-Identifier: MIT
#include "tovdump/listing/list_command.h"

#include <cstdint>
#include <memory>

#include "tovdump/io/database_or_source.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/unfinished_run.h"
#include "tovdump/listing/database_rows.h"
#include "tovdump/listing/question_listing.h"
#include "tovdump/listing/source_rows.h"

// Prints the questions of one file in a single pass: a reader chosen by the file's kind pushes
// each question to a callback, which formats it and gathers it into the report. Failures are then
// looked at in order: the output, the reading, and for a database an unfinished run. The first one
// found gives the exit status.
int ListQuestions(const ListRequest& request) {
  DatabaseOrSource opened;
  if (Failure failure = OpenDatabaseOrSource(request.operand, true, opened)) {
    return Reported(failure);
  }
  InputFile& input = opened.input;
  std::unique_ptr<QuestionRows> rows;
  if (opened.IsDatabase()) {
    rows = std::make_unique<DatabaseRows>(input);
  } else {
    rows = std::make_unique<SourceRows>(input);
  }
  DumpOutput report;
  report.OpenReport();
  std::string text;
  std::uint64_t listed = 0;
  Failure stopped = rows->Deliver([&](const ListedQuestion& question) {
    ++listed;
    // Both forms append, so without this each question would repeat those before it.
    text.clear();
    if (question.place > 1) text += "\n";
    if (request.asStored) {
      AppendStoredQuestion(question, text);
    } else {
      AppendReadableQuestion(question, text);
    }
    report.Gather(text);
  });
  // Comes before the look at `stopped`, so that the questions delivered ahead of a bad tail are
  // still written out.
  if (Failure unwritten = report.Finish()) return Reported(unwritten);
  if (stopped) return Reported(std::move(stopped).About(input.name));
  // Listed all the same, the reader being the one to judge the records; but
  // told, as --check tells it.
  if (opened.IsDatabase()) {
    UnfinishedRun run = UnfinishedRun::No;
    if (Failure failure = LookForUnfinishedRun(input, run)) return Reported(failure);
    if (run != UnfinishedRun::No) return Reported({input.name, UnfinishedRunText(run, listed)});
  }
  return DoneStatus;
}
