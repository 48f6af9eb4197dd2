// SPDX-License-Identifier: MIT
#include "driver/end_of_run.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "driver/acknowledge_prompt.h"
#include "driver/failure_sites.h"
#include "driver/fatal_error.h"
#include "driver/run_state.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"
#include "platform/system/standard_streams.h"

namespace {

// Runs `part` and tells how it stopped: with the failure it threw, or
// without one (it ran to its end, F10 was taken, or redirected key input
// ran out; none of these writes anything or changes the exit status).
template <typename Part>
std::optional<FatalError> FailureOf(Part&& part) {
  try {
    part();
  } catch (const FatalError& failure) {
    return failure;
  } catch (const AbortKeyTaken&) {
  } catch (const InputEnded&) {
  }
  return std::nullopt;
}

// A run that ends well (at its last question, at a refused count, or by
// F10) reports it only once what it wrote is on the medium: the records,
// then the folder's names (the rotation's, the new database's).
void MakeFilesDurable(RunState& run) {
  if (run.database) CloseQuestionDatabase(*run.database, DatabaseCloseSite);
  if (run.folder) SyncQuestionFolder(*run.folder, FolderSyncSite);
}

// A report that standard output could not take is said once on standard
// error, so that a failure is never silent.
void ReportLostOutput(Console& console, const std::optional<FatalError>& failure) {
  console.Refresh();  // whatever is still held back is tried first
  int lost = console.StandardOutputError();
  if (lost == 0) return;
  std::string said = "tovcomp: standard output could not be written: " + ErrorText(lost) + "\n";
  if (failure) said += FatalErrorReport(failure->number, failure->site) + "\n";
  WriteStandardError(said);
}

}  // namespace

int EndRun(RunState& run, Console& console, const std::function<void()>& steps) {
  std::optional<FatalError> failure = FailureOf(steps);
  if (!failure) failure = FailureOf([&] { MakeFilesDurable(run); });
  run.database.reset();
  if (failure) {
    run.runErrorNumber = failure->number;
    run.exitStatus = 255;
    ReportFatalError(console, *failure);
  }
  ReportLostOutput(console, failure);
  const ConsoleFacts& facts = console.Facts();
  if (run.runErrorNumber != 0 && facts.standardInputIsConsole && facts.standardOutputIsConsole) {
    AcknowledgePrompt(console);
  }
  // The folder's lock is held to the end: its owner goes with the run.
  return run.exitStatus;
}
