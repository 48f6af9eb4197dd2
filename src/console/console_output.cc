#include "console/console_output.h"

#include "console/console_screen.h"
#include "console/display.h"
#include "platform/console_facts.h"
#include "platform/standard_streams.h"

void StartTextScreen() {
  IgnoreBrokenPipe();
  StartDisplay();
}

void WritePlainText(std::string_view text) {
  // What the run has shown so far is on the terminal before the report is.
  FlushConsoleOutput();
  if (StandardOutputIsConsole) {
    WritePlainText(ConsoleScreen, text);
  } else {
    WritePlainText(RedirectedStandardOutput, text);
  }
  FlushConsoleOutput();
}

void WritePlainLineEnd() {
  WritePlainText("\r\n");
}

void FlushConsoleOutput() {
  SendRedirectedOutput();
  DrawDisplayFrame();
}

void RefreshDisplay() {
  FlushConsoleOutput();
}

void FinishTextScreen() {
  SendRedirectedOutput();
  FinishDisplay();
  RestoreBrokenPipe();
}
