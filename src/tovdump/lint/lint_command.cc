// SPDX-License-Identifier: MIT
#include "tovdump/lint/lint_command.h"

#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/input_file.h"
#include "tovdump/lint/source_lint.h"

int LintSourceFile(const std::string& operand) {
  std::string name = OperandName(operand);
  std::string path = operand == StandardStreamOperand ? "/dev/stdin" : operand;
  Expected<SourceLint> lint = LintSource(path.c_str(), name.c_str());
  if (!lint) return Reported(lint.TakeFailure(), TroubleStatus);
  DumpOutput report;
  report.OpenReport();
  report.Gather(FormatLint(name.c_str(), *lint));
  if (Failure failure = report.Finish()) return Reported(failure, TroubleStatus);
  return static_cast<int>(lint->verdict);
}
