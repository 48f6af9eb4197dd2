// SPDX-License-Identifier: MIT
#include "platform/base/abort_key.h"

#include "platform/base/run_stop.h"

AbortKeyFlags gAbortKey;

namespace {

void TurnOff() {
  gAbortKey.AbortKeyState.store(AbortKeyStates::Off);
  gAbortKey.AbortKeyHit.store(false);
  gAbortKey.StepCheckNeeded.store(0);
}

}  // namespace

AbortKeyTrap::AbortKeyTrap() {
  TurnOff();
}
AbortKeyTrap::~AbortKeyTrap() {
  TurnOff();
}

void ArmAbortKey() {
  gAbortKey.AbortKeyState.store(AbortKeyStates::Armed);
  gAbortKey.StepCheckNeeded.store(1);
}

void TakeAbortKeyCheck() {
  // Cleared before the hit is looked at, so that a press arriving now is seen
  // by this check or by the next one.
  gAbortKey.StepCheckNeeded.store(0);
  bool abortDue = gAbortKey.AbortKeyHit.exchange(false) &&
                  gAbortKey.AbortKeyState.load() == AbortKeyStates::Armed;
  if (!abortDue) return;
  // Held from here to the end: a further F10 is ignored.
  gAbortKey.StepCheckNeeded.store(1);
  gAbortKey.AbortKeyState.store(AbortKeyStates::Held);
  throw AbortKeyTaken{};
}

bool RecordAbortKeyPress() {
  if (gAbortKey.AbortKeyState.load() == AbortKeyStates::Off) return false;
  gAbortKey.AbortKeyHit.store(true);
  gAbortKey.StepCheckNeeded.store(1);
  return true;
}
