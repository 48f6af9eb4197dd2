// SPDX-License-Identifier: MIT
// The wake-up of a key wait: whoever has news for the run's wait (a key from
// the keyboard watch, the abort key, a redraw from a signal) signals it, and
// a wait for a key, or for a slow input, returns.
#pragma once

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
