// The program-wide variables of a run.
#pragma once

#include <cstdint>

#include "files/question_group.h"
#include "files/question_record.h"

// The number of source lines. Wider than the 16-bit counter it replaces, so
// that the multiple-of-seven test is made on the true count of any source.
extern std::int64_t LineCount;
// True when LineCount is an exact multiple of 7.
extern bool LinesOk;
// Incremented with no range test before each group: after 32767 it is -32768.
extern std::int16_t QuestionNumber;
extern QuestionGroup CurrentGroup;
extern QuestionRecord CurrentRecord;
