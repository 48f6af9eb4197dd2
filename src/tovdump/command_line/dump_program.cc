// SPDX-License-Identifier: MIT
#include "tovdump/command_line/dump_program.h"

#include <unistd.h>

#include <exception>
#include <new>
#include <string>

#include "platform/system/file_system.h"
#include "tovdump/check/check_command.h"
#include "tovdump/check/stats_command.h"
#include "tovdump/command_line/dump_options.h"
#include "tovdump/compare/database_diff_command.h"
#include "tovdump/export/export_command.h"
#include "tovdump/import/import_command.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/input_file.h"
#include "tovdump/io/write_bytes.h"
#include "tovdump/lint/lint_command.h"

namespace {

// The status of a failure that no mode foresaw, as each mode reports trouble.
int TroubleFor(DumpMode mode) {
  return mode == DumpMode::Lint || mode == DumpMode::Diff ? TroubleStatus : FailedStatus;
}

int RunMode(const DumpOptions& options) {
  switch (options.mode) {
    case DumpMode::Help:
      if (!WriteEveryByte(STDOUT_FILENO, DumpUsageText()).empty()) return FailedStatus;
      return DoneStatus;
    case DumpMode::Version:
      if (!WriteEveryByte(STDOUT_FILENO, std::string(ProgramName) + " " + TOVDUMP_VERSION + "\n")
               .empty()) {
        return FailedStatus;
      }
      return DoneStatus;
    case DumpMode::Source:
      return DumpDatabase(options.inputs.front(), options.output, ExportForm::Source, options.utf8);
    case DumpMode::Json:
      return DumpDatabase(options.inputs.front(), options.output, ExportForm::Json, options.utf8);
    case DumpMode::Csv:
      return DumpDatabase(options.inputs.front(), options.output, ExportForm::Csv, options.utf8);
    case DumpMode::Xlsx:
      return DumpDatabase(options.inputs.front(), options.output, ExportForm::Xlsx, options.utf8);
    case DumpMode::Check:
      return CheckDatabaseFile(options.inputs.front());
    case DumpMode::Lint:
      return LintSourceFile(options.inputs.front());
    case DumpMode::Import:
      return ImportQuestions(
          {options.inputs.front(), options.output, options.format, options.encoding, options.sheet});
    case DumpMode::Diff:
      return DiffDatabases(options.inputs[0], options.inputs[1], options.json, options.utf8);
    case DumpMode::Stats:
      return CountQuestions(options.inputs.front(), options.json, options.utf8);
  }
  return FailedStatus;
}

}  // namespace

int RunDumpProgram(int argc, const char* const* argv) {
  // A write past the file-size limit fails with EFBIG, reported like a full
  // disk, instead of ending tovdump with SIGXFSZ.
  IgnoreFileSizeLimitSignal();
  DumpOptions options;
  std::string wrong = ParseDumpOptions(argc, argv, options);
  if (!wrong.empty()) {
    SayOnStandardError(std::string(ProgramName) + ": " + wrong +
                       "\nTry 'tovdump --help' for more information.\n");
    return UsageStatus;
  }
  std::string about =
      options.inputs.empty() ? std::string(ProgramName) : OperandName(options.inputs.front());
  try {
    return RunMode(options);
  } catch (const std::bad_alloc&) {
    Complain(about, "out of memory");
  } catch (const std::exception& failure) {
    Complain(about, failure.what());
  }
  return TroubleFor(options.mode);
}
