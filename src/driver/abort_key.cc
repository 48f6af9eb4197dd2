#include "driver/abort_key.h"

#include "driver/end_of_run.h"
#include "platform/file_system.h"

std::atomic<AbortKeyStates> AbortKeyState{AbortKeyStates::Off};
std::atomic<bool> AbortKeyHit{false};
std::atomic<std::uint16_t> StepCheckNeeded{0};

void ArmAbortKey() {
  AbortKeyState.store(AbortKeyStates::Armed);
  StepCheckNeeded.store(1);
}

void AbortRun() {
  CloseEveryOpenFile();
  EndRun();
}

void TakeAbortKeyCheck() {
  // Cleared before the hit is looked at, so that a press arriving now is seen
  // by this check or by the next one.
  StepCheckNeeded.store(0);
  bool abortDue = false;
  if (AbortKeyHit.exchange(false) && AbortKeyState.load() == AbortKeyStates::Armed) {
    abortDue = true;
  }
  if (abortDue) {
    StepCheckNeeded.store(1);
    AbortKeyState.store(AbortKeyStates::Held);
    AbortRun();
  }
}

bool RecordAbortKeyPress() {
  if (AbortKeyState.load() == AbortKeyStates::Off) return false;
  AbortKeyHit.store(true);
  StepCheckNeeded.store(1);
  return true;
}
