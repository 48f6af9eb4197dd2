// The seven text lines of one question, in source order.
#pragma once

#include <array>
#include <string>

// Question line 1, question line 2, answers 1 to 4, the correct answer.
using QuestionGroup = std::array<std::string, 7>;
