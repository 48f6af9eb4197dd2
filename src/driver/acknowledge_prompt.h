// SPDX-License-Identifier: MIT
// "Press any key to return to system": the wait after a fatal error, when the
// console is used both ways, so that the report can be read before the run ends.
#pragma once

class Console;

inline constexpr char AcknowledgePromptText[] = "Press any key to return to system";

// A line end and the prompt; a short pause; then waits for one key, without
// echo, with every key typed before it and the rest of it discarded; a line
// end. F10 does not end this wait: the keyboard watch keeps it out of the keys.
void AcknowledgePrompt(Console& console);
