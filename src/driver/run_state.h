// SPDX-License-Identifier: MIT
// The variables of one run, owned by the driver and passed where they are
// needed.
#pragma once

#include <cstdint>
#include <optional>

#include "files/question_database.h"
#include "files/question_folder.h"
#include "files/question_record.h"
#include "platform/base/error_numbers.h"

struct RunState {
  // The number of source lines, as the count pass found it.
  std::int64_t lineCount = 0;
  // True when LineCount is an exact multiple of 7.
  bool linesOk = false;
  // Incremented with no range test before each group: after 32767 it is -32768.
  std::int16_t questionNumber = 0;
  QuestionRecord currentRecord{};
  // The folder, locked from before the first probe to the end of the run.
  std::optional<QuestionFolder> folder;
  // The database channel, from its open to the end of the run.
  std::optional<QuestionDatabase> database;
  // 0 from the start; 255 once a fatal error has stopped the run.
  std::uint8_t exitStatus = 0;
  // 0 while no fatal error has occurred; else the error number.
  ErrorNumber runErrorNumber{};
};
