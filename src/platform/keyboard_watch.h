// SPDX-License-Identifier: MIT
// The keyboard watch: a thread of its own that reads every byte the terminal
// sends, decodes the keys, takes the abort key F10 out of the key input while
// the abort key is armed, and passes every other key on to the key queue.
//
// It never blocks the run, never allocates per key and never writes to the
// screen or to a file. It keeps a descriptor table of its own, copied when it
// starts (before the run opens any file), so that the run's thread alone uses
// the table it opens its files in. It waits in poll on the terminal and on a wake-up of
// its own, and reads without blocking, so that stopping it leaves no read
// behind.
//
// In the background (the job sent on with bg) the terminal's keys belong to
// the shell: the watch stops reading and looks now and then whether the run is
// back in the foreground, which no signal announces to a running job; then it
// raises SIGCONT, so that the run's thread takes the terminal back as after
// any continue.
#pragma once

#include <chrono>

// After an ESC with nothing behind it, the wait before it counts as the Esc key.
inline constexpr std::chrono::milliseconds LoneEscapeWait{50};
// After the start of a longer sequence, the wait before its bytes count as
// separate keys (a sequence may arrive split, over a slow link).
inline constexpr std::chrono::milliseconds UnfinishedSequenceWait{500};

// Starts watching `terminal` (any readable descriptor; the watch does not own
// it). False when the thread could not be started.
bool StartKeyboardWatch(int terminal);
// Stops the watch and waits for its thread to end; harmless when not running.
void StopKeyboardWatch();
// Makes the watch look at the terminal's standing again (after a continue in
// the background). Async-signal-safe; nothing when the watch is not running.
void WakeKeyboardWatch();
