#include "driver/end_of_run.h"

#include "console/console.h"
#include "driver/acknowledge_prompt.h"
#include "driver/fatal_error.h"
#include "driver/run_state.h"
#include "platform/run_stop.h"

int EndRun(RunState& run, Console& console, const std::function<void()>& steps) {
  try {
    steps();
  } catch (const FatalError& failure) {
    run.RunErrorNumber = failure.number;
    run.ExitStatus = 255;
    ReportFatalError(console, failure);
  } catch (const AbortKeyTaken&) {
    // F10: every file is closed, nothing is written, the status stays 0.
  } catch (const InputEnded&) {
    // Redirected key input came to its end: the status stays what it is.
  }
  const ConsoleFacts& facts = console.Facts();
  if (run.RunErrorNumber != 0 && facts.StandardInputIsConsole && facts.StandardOutputIsConsole) {
    AcknowledgePrompt(console);
  }
  return run.ExitStatus;
}
