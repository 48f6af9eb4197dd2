/*
 * Gives the run's counters and flag their starting values.
 */
#include "driver/run_state.h"

std::int64_t LineCount = 0;
bool LinesOk = false;
std::int16_t QuestionNumber = 0;
QuestionGroup CurrentGroup;
QuestionRecord CurrentRecord;
