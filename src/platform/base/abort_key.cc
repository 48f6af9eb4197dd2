// SPDX-License-Identifier: MIT
#include "platform/base/abort_key.h"

#include "platform/base/run_stop.h"

AbortKeyFlags gAbortKey;

namespace {

void TurnOff() {
  gAbortKey.abortKeyState.store(AbortKeyStates::Off);
  gAbortKey.abortKeyHit.store(false);
  gAbortKey.stepCheckNeeded.store(0);
}

}  // namespace

AbortKeyTrap::AbortKeyTrap() {
  TurnOff();
}
AbortKeyTrap::~AbortKeyTrap() {
  TurnOff();
}

void ArmAbortKey() {
  gAbortKey.abortKeyState.store(AbortKeyStates::Armed);
  gAbortKey.stepCheckNeeded.store(1);
}

void TakeAbortKeyCheck() {
  // Cleared before the hit is looked at, so that a press arriving now is seen
  // by this check or by the next one.
  gAbortKey.stepCheckNeeded.store(0);
  bool abortDue = gAbortKey.abortKeyHit.exchange(false) &&
                  gAbortKey.abortKeyState.load() == AbortKeyStates::Armed;
  if (!abortDue) return;
  // Held from here to the end: a further F10 is ignored.
  gAbortKey.stepCheckNeeded.store(1);
  gAbortKey.abortKeyState.store(AbortKeyStates::Held);
  throw AbortKeyTaken{};
}

bool RecordAbortKeyPress() {
  if (gAbortKey.abortKeyState.load() == AbortKeyStates::Off) return false;
  gAbortKey.abortKeyHit.store(true);
  gAbortKey.stepCheckNeeded.store(1);
  return true;
}
