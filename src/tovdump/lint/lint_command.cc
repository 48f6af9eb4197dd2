// SPDX-License-Identifier: MIT
#include "tovdump/lint/lint_command.h"

#include "tovdump/io/dump_messages.h"
#include "tovdump/io/input_file.h"
#include "tovdump/io/report_output.h"
#include "tovdump/lint/source_lint.h"

int LintSourceFile(const std::string& operand) {
  std::string name = OperandName(operand);
  std::string path = operand == StandardStreamOperand ? "/dev/stdin" : operand;
  // A pipe is held first, so that one that never ends is refused at the
  // limit of what a source can hold instead of being read for ever.
  FileIdentity identity;
  bool pipe = operand == StandardStreamOperand ||
              (!IdentifyPath(path.c_str(), identity).Failed() && identity.kind == FileKind::Pipe);
  InputFile input;
  OpenFile held;
  if (pipe) {
    std::string failure = OpenInputFile(operand, input);
    if (failure.empty() && input.identity.kind != FileKind::Ordinary) {
      failure = HoldInput(input, held);
    }
    if (!failure.empty()) {
      Complain(name, failure);
      return TroubleStatus;
    }
    path = input.path;
  }
  SourceLint lint = LintSource(path.c_str(), name.c_str());
  if (!lint.failure.empty()) {
    Complain(name, lint.failure);
    return TroubleStatus;
  }
  ReportOutput report;
  report.Write(FormatLint(name.c_str(), lint));
  std::string failure = report.Finish();
  if (!failure.empty()) {
    Complain("standard output", failure);
    return TroubleStatus;
  }
  return static_cast<int>(lint.verdict);
}
