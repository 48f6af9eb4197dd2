// SPDX-License-Identifier: MIT
// One question as the listing shows it: the record the game reads and, for a
// question compiled from text, the lines it was written as, so that what the
// record cuts can be shown beside what it keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/question_group.h"

struct ListedQuestion {
  std::uint64_t place = 0;  // from 1, in the order of its file
  std::string record;       // the 327 bytes, as a database holds them or a compile makes them
  // The seven lines as written, for a question compiled from text; none for a database.
  std::optional<QuestionGroup> written;
  // Where the operator finds it in the file ("line 15", as an editor counts
  // lines; "record 3"); empty when its number says it.
  std::string origin;
};
