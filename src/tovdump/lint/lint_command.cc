// SPDX-License-Identifier: MIT
#include "tovdump/lint/lint_command.h"

#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/held_input.h"
#include "tovdump/io/input_file.h"
#include "tovdump/lint/source_lint.h"

namespace {

// The lint of the source `operand` names. A pipe is held first, so that one
// that never ends is refused at the limit of what a source can hold instead
// of being read for ever; the held file is then read through its descriptor.
Expected<SourceLint> LintOperand(const std::string& operand, const std::string& name) {
  std::string path = operand == StandardStreamOperand ? "/dev/stdin" : operand;
  FileIdentity identity;
  bool pipe = operand == StandardStreamOperand ||
              (!IdentifyPath(path.c_str(), identity).Failed() && identity.kind == FileKind::Pipe);
  if (!pipe) return LintSource(path.c_str(), name.c_str());
  InputFile input;
  if (Failure failure = OpenInputFile(operand, input)) return failure;
  if (input.identity.kind == FileKind::Ordinary) return LintSource(path.c_str(), name.c_str());
  OpenFile held;
  if (Failure failure = HoldPipedInput(input, held)) return failure;
  const char* shown = operand == StandardStreamOperand ? "-" : name.c_str();
  return LintOpenSource(std::move(held), name.c_str(), shown);
}

}  // namespace

int LintSourceFile(const LintRequest& request) {
  const std::string& operand = request.source;
  std::string name = OperandName(operand);
  Expected<SourceLint> lint = LintOperand(operand, name);
  if (!lint) return Reported(lint.TakeFailure(), TroubleStatus);
  DumpOutput report;
  report.OpenReport();
  report.Gather(FormatLint(name.c_str(), *lint));
  if (Failure failure = report.Finish()) return Reported(failure, TroubleStatus);
  return static_cast<int>(lint->verdict);
}
