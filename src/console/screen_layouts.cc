#include "console/screen_layouts.h"

#include "driver/end_of_run.h"

void ShowTitleScreen() {}
void ShowLineCounter(std::int64_t) {}
void ShowCompilingHeading() {}
void ShowQuestionCounter(std::int16_t) {}
void ShowLineCountError(std::int64_t) { EndRun(); }
