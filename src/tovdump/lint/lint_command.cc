// SPDX-License-Identifier: MIT
#include "tovdump/lint/lint_command.h"

#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/held_input.h"
#include "tovdump/io/input_file.h"
#include "tovdump/lint/source_lint.h"

int LintSourceFile(const std::string& operand) {
  std::string name = OperandName(operand);
  std::string path = operand == StandardStreamOperand ? "/dev/stdin" : operand;
  // A pipe is held first, so that one that never ends is refused at the
  // limit of what a source can hold instead of being read for ever; the held
  // file is then read by the name the system gives its descriptor.
  FileIdentity identity;
  bool pipe = operand == StandardStreamOperand ||
              (!IdentifyPath(path.c_str(), identity).Failed() && identity.kind == FileKind::Pipe);
  InputFile input;
  OpenFile held;
  if (pipe) {
    Failure failure = OpenInputFile(operand, input);
    if (!failure && input.identity.kind != FileKind::Ordinary) {
      failure = HoldPipedInput(input, held);
      path = "/proc/self/fd/" + std::to_string(held.Descriptor());
    }
    if (failure) return Reported(failure, TroubleStatus);
  }
  Expected<SourceLint> lint = LintSource(path.c_str(), name.c_str());
  if (!lint) return Reported(lint.TakeFailure(), TroubleStatus);
  DumpOutput report;
  report.OpenReport();
  report.Gather(FormatLint(name.c_str(), *lint));
  if (Failure failure = report.Finish()) return Reported(failure, TroubleStatus);
  return static_cast<int>(lint->verdict);
}
