// SPDX-License-Identifier: MIT
// The keys that the keyboard watch has passed on, oldest first, as the key
// reads of the program take them (the wake-up of a key wait is
// system/key_activity.h).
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
