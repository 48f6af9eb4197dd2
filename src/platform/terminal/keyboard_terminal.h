// SPDX-License-Identifier: MIT
// The terminal the keys come from, and its input modes for the run: raw input
// (no echo, no line editing, no signals from keys) from the start of the run
// to its end, and the user's own modes put back exactly afterwards.
//
// Only the input side changes; output processing stays as the user had it.
#pragma once

#include <termios.h>

// The user's modes with raw input: every key arrives at once, byte by byte,
// unseen, with Ctrl+C, Ctrl+\ and Ctrl+Z as ordinary bytes. Pure.
termios RawInputModes(const termios& modes);

// Opens the controlling terminal, notes its modes and switches it to raw
// input; in the background, where the modes are not the run's, the switch
// waits for the foreground (TerminalAwaitsForeground). Returns the
// descriptor, or -1 when the process has no terminal.
int OpenKeyboardTerminal();
// Puts the noted modes back (unless the run is in the background) and closes
// the terminal; harmless when it is not open.
void CloseKeyboardTerminal();

// For signal handlers (async-signal-safe): the user's modes back now, while
// the terminal stays open. Nothing while the run is in the background, where
// the modes are the foreground job's.
void RestoreUserTerminalModes();
// For signal handlers (async-signal-safe): raw input again after a stop,
// when the run still has the terminal. True when it was set; false in the
// background, where the terminal then awaits the run's return to the foreground.
bool ReapplyRunTerminalModes();
// Started or continued in the background and not yet in the foreground.
bool TerminalAwaitsForeground();
// Whether the terminal is open and the run is not its foreground job.
// Async-signal-safe.
bool KeyboardTerminalInBackground();
