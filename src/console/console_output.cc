#include "console/console_output.h"

#include <unistd.h>

void StartTextScreen() {}

void WritePlainText(std::string_view text) {
  while (!text.empty()) {
    ssize_t put = ::write(1, text.data(), text.size());
    if (put <= 0) return;  // a failed write to standard output is ignored
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

void WritePlainLineEnd() { WritePlainText("\r\n"); }

void FlushConsoleOutput() {}

void FinishTextScreen() { FlushConsoleOutput(); }
