// The program's screen layouts: the title block, the live counters, the
// "Compiling..." heading and the line-count error block.
#pragma once

#include <cstdint>

void ShowTitleScreen();
void ShowLineCounter(std::int64_t count);
void ShowCompilingHeading();
void ShowQuestionCounter(std::int16_t number);
// Waits for any key, then ends the run with exit status 0.
[[noreturn]] void ShowLineCountError(std::int64_t count);
