// SPDX-License-Identifier: MIT
#include "driver/program_flow.h"

#include <string>

#include "console/console.h"
#include "console/screen_layouts.h"
#include "driver/end_of_run.h"
#include "driver/failure_sites.h"
#include "driver/run_state.h"
#include "files/database_rotation.h"
#include "files/failure_sites.h"
#include "files/file_names.h"
#include "files/question_database.h"
#include "files/question_folder.h"
#include "files/source_passes.h"
#include "platform/base/abort_key.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"
#include "platform/system/file_system.h"
#include "platform/system/standard_streams.h"
#include "platform/terminal/console_facts.h"
#include "platform/terminal/terminal_session.h"

void RunSteps(RunState& run, Console& console) {
  ArmAbortKey();
  ShowTitleScreen(console);
  // A second run in this folder stops here, before its first probe changes
  // anything, as at a sharing conflict of the database.
  run.folder = LockQuestionFolder(DatabaseProbeSite);
  RotatePreviousDatabase(DatabaseFileName, PreviousDatabaseName);
  // A source that is a pipe may keep the run waiting: the screen shows the
  // last line read while it waits.
  TextReader source = OpenSourceFile(CountPassOpenSite);
  source.SetBeforeSlowRead([&console] { console.Refresh(); });
  SourceLineCount count =
      CountSourceLines(source, [&console](std::int64_t n) { ShowLineCounter(console, n); });
  run.lineCount = count.lineCount;
  run.linesOk = count.linesOk;
  if (!run.linesOk) {
    ShowLineCountError(console, run.lineCount);
    return;
  }
  ShowCompilingHeading(console);
  // The count pass closed the source; the compile pass opens it anew, into
  // the same buffer.
  ReopenSourceFile(source, CompilePassOpenSite);
  QuestionDatabase& database = run.database.emplace(OpenQuestionDatabase(DatabaseOpenSite));
  // The end test is made only between groups: the compile pass relies on the
  // count pass.
  std::int64_t linesRead = 0;
  while (!TextReaderAtEnd(source, GroupEndTestSite)) {
    ++run.questionNumber;
    // The group's lines go straight into the record's fields.
    ReadQuestionRecord(source, run.questionNumber, run.currentRecord, GroupReadSite);
    linesRead += 7;
    WriteQuestionRecord(database, run.currentRecord, run.questionNumber, RecordWriteSite);
    ShowQuestionCounter(console, run.questionNumber);
  }
  // A source that lost lines since they were counted (cut short while the
  // run went on) ends the run as a cut inside a question does: questions are
  // missing.
  if (linesRead < run.lineCount) RaiseFatalError(InputPastEndOfFile, GroupEndTestSite);
  FinishQuestionDatabase(database);
}

int RunProgram() {
  // The arrangements of the start, undone in the opposite order as they go:
  // the abort key's trap, not yet armed; the terminal's modes, the keyboard
  // watch and the signal handlers; the screen.
  IgnoreFileSizeLimitSignal();
  ConsoleFacts facts = TakeConsoleFacts();
  AbortKeyTrap abortKey;
  int status = 0;
  std::string unreadable;
  {
    TerminalSession terminal;
    Console console(facts, Drawing::OnControllingTerminal);
    RunState run;
    status = EndRun(run, console, [&] { RunSteps(run, console); });
    unreadable = console.UnreadableTerminalDatabase();
  }
  // Said once the terminal is put back: said before, the screen covered it.
  if (!unreadable.empty()) {
    WriteStandardError("tovcomp: the terminal database cannot be read: " + unreadable + "\n");
  }
  return status;
}
