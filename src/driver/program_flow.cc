#include "driver/program_flow.h"

#include "console/screen_layouts.h"
#include "driver/abort_key.h"
#include "driver/end_of_run.h"
#include "driver/program_texts.h"
#include "driver/run_state.h"
#include "files/database_rotation.h"
#include "files/question_database.h"
#include "files/source_passes.h"

namespace {

[[noreturn]] void RunSteps() {
  ArmAbortKey();
  CheckAbortKey();
  ShowTitleScreen();
  CheckAbortKey();
  RotatePreviousDatabase(DatabaseFileName, PreviousDatabaseName);
  CheckAbortKey();
  {
    TextReader counted = OpenSourceFile();
    CheckAbortKey();
    CountSourceLines(counted);
  }
  CheckAbortKey();
  if (!LinesOk) ShowLineCountError(LineCount);
  CheckAbortKey();
  ShowCompilingHeading();
  CheckAbortKey();
  TextReader source = OpenSourceFile();
  CheckAbortKey();
  OpenQuestionDatabase();
  CheckAbortKey();
  for (;;) {
    if (TextReaderAtEnd(source)) AbortRun();  // the normal end of a successful run
    CheckAbortKey();
    ++QuestionNumber;
    CheckAbortKey();
    ReadQuestionGroup(source, CurrentGroup);
    CheckAbortKey();
    FillQuestionRecord(QuestionNumber, CurrentGroup, CurrentRecord);
    CheckAbortKey();
    WriteQuestionRecord(CurrentRecord, QuestionNumber);
    CheckAbortKey();
    ShowQuestionCounter(QuestionNumber);
    CheckAbortKey();
  }
}

}  // namespace

int RunProgram() {
  try {
    StartRun();
    RunSteps();
  } catch (const RunEnded& ended) {
    return ended.status;
  } catch (...) {
    // Nothing else should reach here; if it does, the terminal is put back first.
    UndoStartOfRun();
    throw;
  }
}
