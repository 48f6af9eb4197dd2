// SPDX-License-Identifier: MIT
// One question text split into the record's two question lines: at the last
// blank that lets the first line fit its 72 bytes, the blanks at the break
// dropped. A text of 72 bytes or less is the first line alone. A text that no
// break fits into two lines is an error, never cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tovdump/base/failure.h"

// `text` (code page 437 bytes, no blank at its end) into `first` and
// `second`, or the reason why it cannot be done.
Failure WrapQuestion(std::string_view text, std::size_t width, std::string& first,
                     std::string& second);
