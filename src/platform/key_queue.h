// SPDX-License-Identifier: MIT
// The keys that the keyboard watch has passed on, oldest first, as the key
// reads of the program take them, and the wake-up of a key wait.
//
// One writer (the keyboard watch) and one reader (the run's thread) share a
// fixed ring of slots without a lock. When the ring is full a new key is
// dropped, as the PC's keyboard buffer drops keys typed into a full buffer.
#pragma once

#include <cstddef>

// One key as a key read returns it: one character byte, or 0 and a PC scan code.
struct KeyPress {
  unsigned char bytes[2];
  unsigned char length;  // 1 or 2
};

// Keys that can wait at one time; the PC's own buffer holds 15.
inline constexpr std::size_t KeyQueueCapacity = 15;

// Takes the oldest waiting key; false when none is waiting. Never blocks.
bool TakeQueuedKey(KeyPress& key);
// The keyboard watch's side: adds a key; false (and the key is lost) when the
// queue is full. Never blocks or allocates.
bool QueueKey(const KeyPress& key);
// Forgets every waiting key (the run's thread only).
void DiscardQueuedKeys();

// Creates the wake-up of WaitForKeyActivity; until then it only naps.
void StartKeyActivity();
// Closes it again; harmless when it was never started.
void StopKeyActivity();
// Wakes a WaitForKeyActivity, now or the next time it is called. Safe in a
// signal handler and from any thread.
void SignalKeyActivity();
// Blocks until a key is waiting, the abort key has been recorded, a redraw is
// due, or (with `watchStandardInput`, when standard input is not the console)
// standard input is readable or at its end, without using the processor while
// it waits. It may also return when nothing happened; callers loop.
void WaitForKeyActivity(bool watchStandardInput);
// Blocks until the open file `fd` is readable (or at its end, or in error) or
// until there is news for a key wait (a key, the abort key, a redraw), so that
// a read from a slow source can be stopped. Also returns early at times.
void WaitForInputOrKeyActivity(int fd);
