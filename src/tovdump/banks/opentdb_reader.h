// SPDX-License-Identifier: MIT
// Open Trivia DB's JSON, as its service hands out questions: an object whose
// "results" list them, or the bare list. Each question's "question",
// "correct_answer" and "incorrect_answers" are HTML text (entities such as
// &quot; and &#039;) by default, or all of the bank's texts in one of the
// service's other encodings (opentdb_encoding.h), told by what they hold. The file has no
// positions: the correct answer comes first and the others follow in their order (--shuffle-answers
// evens them out over the imported questions).
//
//   {"results": [{"type": "multiple", "question": "Who hit 755?",
//     "correct_answer": "Aaron", "incorrect_answers": ["Ruth", "Mays", "Bonds"]}]}
#pragma once

#include <optional>
#include <string_view>

#include "tovdump/banks/bank_question.h"
#include "tovdump/banks/opentdb_encoding.h"

// The questions of `text` into `bank`, its texts in `encoding` (none: told
// by what they hold, and noted when not the default).
void ReadOpenTdbBank(std::string_view text, Bank& bank, std::optional<OpenTdbEncoding> encoding);
inline void ReadOpenTdbBank(std::string_view text, Bank& bank) {
  ReadOpenTdbBank(text, bank, std::nullopt);
}
