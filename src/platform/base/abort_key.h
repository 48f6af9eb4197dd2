// SPDX-License-Identifier: MIT
// The abort key: F10 ends the run at the next step boundary with every file
// closed and exit status 0.
//
// The keyboard watch (in its signal handler) only sets AbortKeyHit and
// StepCheckNeeded; the run's own code reads and clears them in CheckAbortKey,
// between two steps.
// Every operation on the files and on the screen makes the check once on
// entry, so that a new step cannot forget it; a check that takes the abort
// throws AbortKeyTaken, which only the driver catches.
#pragma once

#include <atomic>
#include <cstdint>

enum class AbortKeyStates { Off, Armed, Held };

struct AbortKeyFlags {
  std::atomic<AbortKeyStates> abortKeyState{AbortKeyStates::Off};
  std::atomic<bool> abortKeyHit{false};
  // The only thing tested on the normal path between two steps.
  std::atomic<std::uint16_t> stepCheckNeeded{0};
};

// Namespace scope because the keyboard watch's signal handler sets it.
extern AbortKeyFlags gAbortKey;

// The abort key of one run: Off from its start until ArmAbortKey, and Off
// again, with no press pending, at its end.
class AbortKeyTrap {
 public:
  AbortKeyTrap();
  ~AbortKeyTrap();
  AbortKeyTrap(const AbortKeyTrap&) = delete;
  AbortKeyTrap& operator=(const AbortKeyTrap&) = delete;
};

// Step 1 of the run: from here on F10 ends it.
void ArmAbortKey();
// The slow path of CheckAbortKey, taken only once something has been flagged:
// throws AbortKeyTaken when an F10 press is to end the run.
void TakeAbortKeyCheck();

// Called on entry to every operation. On the normal path its whole cost is
// one load of StepCheckNeeded.
inline void CheckAbortKey() {
  if (gAbortKey.stepCheckNeeded.load(std::memory_order_acquire) == 0) return;
  TakeAbortKeyCheck();
}

// The keyboard watch's side: F10 was pressed. Ignored while the key is Off.
// Returns whether the press was taken (and so kept out of the key input).
bool RecordAbortKeyPress();
