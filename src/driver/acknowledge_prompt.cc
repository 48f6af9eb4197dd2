// SPDX-License-Identifier: MIT
#include "driver/acknowledge_prompt.h"

#include "console/console.h"

namespace {

// The idle loop of 200 passes of 1000 iterations, a few milliseconds: keys
// pressed as the report appeared are discarded after it, not taken as the
// answer. The processor's pause hint keeps the loop from being optimised away
// without making it a busy memory loop.
void IdleLoop() {
  for (int pass = 0; pass < 200; ++pass) {
    for (int i = 0; i < 1000; ++i) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
      asm volatile("yield");
#else
      asm volatile("" ::: "memory");
#endif
    }
  }
}

void DiscardWaitingKeys(Console& console) {
  while (!console.PollKey().empty()) {
  }
}

}  // namespace

void AcknowledgePrompt(Console& console) {
  console.WritePlainLineEnd();
  console.WritePlainText(AcknowledgePromptText);
  IdleLoop();
  DiscardWaitingKeys(console);
  // No abort check here: the run is already ending, and F10 never reaches
  // the key reads.
  for (;;) {
    console.Refresh();
    if (!console.PollKey().empty()) break;
    console.WaitForKeyActivity();
  }
  // What follows the key at once, such as the rest of a character sent as
  // several bytes.
  DiscardWaitingKeys(console);
  console.WritePlainLineEnd();
}
