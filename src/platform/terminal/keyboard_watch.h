// SPDX-License-Identifier: MIT
// The keyboard watch: reads every byte the terminal sends as it arrives,
// decodes the keys, takes the abort key F10 out of the key input while the
// abort key is armed, and passes every other key on to the key queue.
//
// It has no thread. The terminal's open file is set to signal the process
// (SIGIO) when bytes arrive, and the watch's look at the terminal runs in that
// signal's handler, between two instructions of the run: a second thread would
// make every system call of the run pay the C library's bookkeeping for
// threads, a record write each. A timer that raises the same signal makes the
// look again when time alone decides: an ESC waits to see whether a sequence
// follows, and a run in the background looks now and then whether it is back
// in the foreground.
//
// The look never blocks, never allocates and never writes to the screen or to
// a file; it only reads the terminal, which it has set not to block.
//
// In the background (the job sent on with bg) the terminal's keys belong to
// the shell: the watch stops reading and looks every so often whether the run
// is back in the foreground, which no signal announces to a running job; then
// it raises SIGCONT, so that the run takes the terminal back as after any
// continue.
#pragma once

#include <chrono>

// After an ESC with nothing behind it, the wait before it counts as the Esc key.
inline constexpr std::chrono::milliseconds LoneEscapeWait{50};
// After the start of a longer sequence, the wait before its bytes count as
// separate keys (a sequence may arrive split, over a slow link).
inline constexpr std::chrono::milliseconds UnfinishedSequenceWait{500};

// Starts watching `terminal` (a terminal, or any descriptor whose open file
// can signal its input, such as a pipe; the watch does not own it), and takes
// the keys already waiting there. False when it cannot be watched.
bool StartKeyboardWatch(int terminal);
// Stops the watch and puts the open file's flags and the signal's action back;
// harmless when not running.
void StopKeyboardWatch();
// Makes the watch look at the terminal's standing again (after a continue in
// the background). Async-signal-safe; nothing when the watch is not running.
void WakeKeyboardWatch();
