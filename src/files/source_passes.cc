#include "files/source_passes.h"

#include "console/screen_layouts.h"
#include "driver/abort_key.h"
#include "driver/program_texts.h"
#include "driver/run_state.h"

TextReader OpenSourceFile(CallSite from) { return OpenTextReader(SourceFileName, 15000, from); }

void CountSourceLines(TextReader& reader) {
  CheckAbortKey();
  while (!TextReaderAtEnd(reader)) {
    CheckAbortKey();
    SkipTextLine(reader);
    CheckAbortKey();
    ++LineCount;
    CheckAbortKey();
    ShowLineCounter(LineCount);
    CheckAbortKey();
  }
  CheckAbortKey();
  LinesOk = LineCount % 7 == 0;
  CheckAbortKey();
  CloseTextReader(reader);
  CheckAbortKey();
}

void ReadQuestionGroup(TextReader& reader, QuestionGroup& group, CallSite from) {
  CheckAbortKey();
  for (std::string& line : group) {
    ReadTextLine(reader, line, from);
    CheckAbortKey();
  }
}
