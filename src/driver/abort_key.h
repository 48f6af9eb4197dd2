// The abort key: F10 ends the run at the next step boundary with every file
// closed and exit status 0.
//
// The keyboard watch only sets AbortKeyHit and StepCheckNeeded; the run's own
// thread reads and clears them in CheckAbortKey, between two steps.
#pragma once

#include <atomic>
#include <cstdint>

enum class AbortKeyStates { Off, Armed, Held };

extern std::atomic<AbortKeyStates> AbortKeyState;
extern std::atomic<bool> AbortKeyHit;
extern std::atomic<std::uint16_t> StepCheckNeeded;

// Step 1 of the run: from here on F10 ends it.
void ArmAbortKey();
// Closes every open file and ends the run.
[[noreturn]] void AbortRun();
// The slow path of CheckAbortKey, taken only once something has been flagged.
void TakeAbortKeyCheck();

// Called between any two steps of the run. On the normal path its whole cost
// is one load of StepCheckNeeded.
inline void CheckAbortKey() {
  if (StepCheckNeeded.load(std::memory_order_acquire) == 0) return;
  TakeAbortKeyCheck();
}

// The keyboard watch's side: F10 was pressed. Ignored while the key is Off.
// Returns whether the press was taken (and so kept out of the key input).
bool RecordAbortKeyPress();
