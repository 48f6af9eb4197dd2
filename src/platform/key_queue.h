// The keys that the keyboard watch has passed on, oldest first, as the key
// reads of the program take them.
#pragma once

// One key as a key read returns it: one character byte, or 0 and a PC scan code.
struct KeyPress {
  unsigned char bytes[2];
  unsigned char length;  // 1 or 2
};

// Takes the oldest waiting key; false when none is waiting. Never blocks.
bool TakeQueuedKey(KeyPress& key);
// Blocks until a key is waiting or the abort key has been recorded, without
// using the processor while it waits.
void WaitForKeyActivity();
