// SPDX-License-Identifier: MIT
// The seven text lines of one question, in source order.
#pragma once

#include <array>
#include <string>

// Question line 1, question line 2, answers 1 to 4, the correct answer. The
// compile pass keeps each line only as far as its record field holds it.
using QuestionGroup = std::array<std::string, 7>;
