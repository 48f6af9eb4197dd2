#include "driver/end_of_run.h"

#include "console/console_output.h"
#include "driver/acknowledge_prompt.h"
#include "platform/console_facts.h"
#include "platform/file_system.h"
#include "platform/terminal_session.h"

std::uint8_t ExitStatus = 0;
std::uint8_t RunErrorNumber = 0;

void StartRun() {
  IgnoreFileSizeLimitSignal();
  TakeConsoleFacts();
  StartTextScreen();
  StartTerminalSession();
}

void UndoStartOfRun() {
  FinishTextScreen();
  EndTerminalSession();
}

void EndRun() {
  CloseEveryOpenFile();
  if (RunErrorNumber != 0 && StandardInputIsConsole && StandardOutputIsConsole) {
    AcknowledgePrompt();
  }
  UndoStartOfRun();
  throw RunEnded{ExitStatus};
}
