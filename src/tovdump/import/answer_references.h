// SPDX-License-Identifier: MIT
// Answers that point at other answers or at their places ("all of the above",
// "both A and B", "1 and 2"): a question holding one is read in the order it
// was written, so the answers' shuffle leaves it as it stands.
#pragma once

#include <string_view>

// True when `answer` (code page 437 bytes) holds one of the phrases that refer
// to the other answers or to places, found without regard to case.
bool RefersToOtherAnswers(std::string_view answer);
