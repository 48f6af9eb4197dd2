// SPDX-License-Identifier: MIT
// tovdump's modes as one table, what each runs and how it ends on a failure
// that nothing in it foresaw; and the run around them.
#include "tovdump/command_line/dump_program.h"

#include <unistd.h>

#include <exception>
#include <iterator>
#include <new>
#include <string>

#include "build_version.h"
#include "platform/system/file_system.h"
#include "platform/system/standard_streams.h"
#include "platform/system/terminal_device.h"
#include "tovdump/check/check_command.h"
#include "tovdump/check/stats_command.h"
#include "tovdump/command_line/dump_options.h"
#include "tovdump/compare/database_diff_command.h"
#include "tovdump/export/export_command.h"
#include "tovdump/import/import_command.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/input_file.h"
#include "tovdump/lint/lint_command.h"
#include "tovdump/listing/list_command.h"

namespace {

// --help and --version: the text on standard output, nothing said of a
// failure to write it but the status.
int ShowText(const std::string& text) {
  DumpOutput shown;
  shown.OpenReport();
  shown.Gather(text);
  return shown.Finish() ? FailedStatus : DoneStatus;
}

int ShowHelp(const DumpOptions& /*options*/) {
  return ShowText(DumpUsageText());
}

int ShowVersion(const DumpOptions& /*options*/) {
  return ShowText(std::string(ProgramName) + " " + BuildVersion + "\n");
}

// Whether the source's texts go out as text rather than their bytes: asked
// for, or, unless the bytes are asked for, where a person reads them
// (standard output on a terminal). A file or a pipe keeps the exact bytes.
TextForm SourceTexts(const DumpOptions& options) {
  bool standardOutput = options.output.empty() || options.output == "-";
  bool asText =
      options.utf8 || (!options.bytes && standardOutput && IsTerminalDevice(STDOUT_FILENO));
  return asText ? TextForm::Decoded : TextForm::Bytes;
}

// JSON is text unless its bytes are asked for.
TextForm JsonTexts(const DumpOptions& options) {
  return options.bytes ? TextForm::Bytes : TextForm::Decoded;
}

int ExportSource(const DumpOptions& options) {
  return DumpDatabase({.input = options.inputs.front(),
                       .output = options.output,
                       .form = ExportForm::Source,
                       .texts = SourceTexts(options)});
}

int ExportJson(const DumpOptions& options) {
  return DumpDatabase({.input = options.inputs.front(),
                       .output = options.output,
                       .form = ExportForm::Json,
                       .texts = JsonTexts(options)});
}

// The table and bank forms are UTF-8 always.
template <ExportForm form>
int ExportTable(const DumpOptions& options) {
  return DumpDatabase({.input = options.inputs.front(),
                       .output = options.output,
                       .form = form,
                       .table = options.table});
}

template <ExportForm form>
int ExportBank(const DumpOptions& options) {
  return DumpDatabase({.input = options.inputs.front(), .output = options.output, .form = form});
}

int Check(const DumpOptions& options) {
  return CheckDatabaseFile({.database = options.inputs.front()});
}

int Lint(const DumpOptions& options) {
  return LintSourceFile({.source = options.inputs.front()});
}

int Import(const DumpOptions& options) {
  return ImportQuestions(
      {.inputs = options.inputs, .output = options.output, .choices = options.import});
}

int Diff(const DumpOptions& options) {
  return DiffDatabases({.older = options.inputs[0],
                        .newer = options.inputs[1],
                        .newFile = options.newFile,
                        .report = options.report,
                        .texts = JsonTexts(options)});
}

int Stats(const DumpOptions& options) {
  return CountQuestions(
      {.operand = options.inputs.front(), .report = options.report, .texts = JsonTexts(options)});
}

int List(const DumpOptions& options) {
  return ListQuestions({.operand = options.inputs.front(), .asStored = options.asStored});
}

struct ModeRow {
  DumpMode mode;
  int (*run)(const DumpOptions& options);
  // The status of a failure that no part of the mode foresaw, as the mode
  // reports trouble.
  int trouble;
};

// Every mode, in the order of DumpMode.
constexpr ModeRow Modes[] = {
    {DumpMode::Source, ExportSource, FailedStatus},
    {DumpMode::Json, ExportJson, FailedStatus},
    {DumpMode::Csv, ExportTable<ExportForm::Csv>, FailedStatus},
    {DumpMode::Check, Check, FailedStatus},
    {DumpMode::Lint, Lint, TroubleStatus},
    {DumpMode::Import, Import, FailedStatus},
    {DumpMode::Diff, Diff, TroubleStatus},
    {DumpMode::Stats, Stats, FailedStatus},
    {DumpMode::List, List, FailedStatus},
    {DumpMode::Xlsx, ExportTable<ExportForm::Xlsx>, FailedStatus},
    {DumpMode::Aiken, ExportBank<ExportForm::Aiken>, FailedStatus},
    {DumpMode::Gift, ExportBank<ExportForm::Gift>, FailedStatus},
    {DumpMode::Help, ShowHelp, FailedStatus},
    {DumpMode::Version, ShowVersion, FailedStatus},
};

constexpr bool EachModeInItsPlace() {
  for (std::size_t at = 0; at < std::size(Modes); ++at) {
    if (static_cast<std::size_t>(Modes[at].mode) != at) return false;
  }
  return true;
}
static_assert(EachModeInItsPlace(), "Modes[] is indexed by DumpMode");
static_assert(std::size(Modes) == static_cast<std::size_t>(DumpMode::Version) + 1,
              "Modes[] has a row for every DumpMode");

}  // namespace

int RunDumpProgram(int argc, const char* const* argv) {
  // Before any file is opened: a closed standard stream then fails as
  // closed, instead of its number going to a file of the run.
  if (!FillMissingStandardStreams()) return FailedStatus;
  // A write past the file-size limit fails with EFBIG, reported like a full
  // disk, instead of ending tovdump with SIGXFSZ.
  IgnoreFileSizeLimitSignal();
  DumpOptions options;
  if (Failure wrong = ParseDumpOptions(argc, argv, options)) {
    ComplainOfUsage(wrong.Cause());
    return UsageStatus;
  }
  std::string about =
      options.inputs.empty() ? std::string(ProgramName) : OperandName(options.inputs.front());
  const ModeRow& mode = Modes[static_cast<std::size_t>(options.mode)];
  try {
    return mode.run(options);
  } catch (const std::bad_alloc&) {
    Complain(about, "out of memory");
  } catch (const std::exception& failure) {
    Complain(about, failure.what());
  }
  return mode.trouble;
}
