// SPDX-License-Identifier: MIT
// The program's screen layouts: the title block, the live counters, the
// "Compiling..." heading and the line-count error block. Each text is placed
// by an explicit cursor placement and colour before it; every screen
// operation checks the abort key on entry.
#pragma once

#include <cstdint>

class Console;

void ShowTitleScreen(Console& console);
void ShowLineCounter(Console& console, std::int64_t count);
void ShowCompilingHeading(Console& console);
void ShowQuestionCounter(Console& console, std::int16_t number);
// Draws the error block and waits for any key; F10 keeps its meaning while
// it waits. The run then ends with exit status 0.
void ShowLineCountError(Console& console, std::int64_t count);
