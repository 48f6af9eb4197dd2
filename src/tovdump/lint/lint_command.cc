// SPDX-License-Identifier: MIT
#include "tovdump/lint/lint_command.h"

#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/input_file.h"
#include "tovdump/lint/source_lint.h"

int LintSourceFile(const std::string& operand) {
  std::string name = OperandName(operand);
  std::string path = operand == StandardStreamOperand ? "/dev/stdin" : operand;
  SourceLint lint = LintSource(path.c_str(), name.c_str());
  if (!lint.failure.empty()) {
    Complain(name, lint.failure);
    return TroubleStatus;
  }
  DumpOutput report;
  report.OpenReport();
  report.Write(FormatLint(name.c_str(), lint));
  std::string failure = report.Finish();
  if (!failure.empty()) {
    Complain(report.Name(), failure);
    return TroubleStatus;
  }
  return static_cast<int>(lint.verdict);
}
