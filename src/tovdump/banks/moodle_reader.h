// SPDX-License-Identifier: MIT
// Moodle XML, as course platforms export a question bank: <question
// type="multichoice"> with its <questiontext> and its <answer>s, the right
// one fraction="100"; texts in HTML (often in CDATA), read as text. Other
// types are named as of another shape, categories skipped. Read by expat.
//
//   <question type="multichoice"><questiontext format="html"><text>Who hit 755?</text>
//   </questiontext><answer fraction="100"><text>Aaron</text></answer> ...</question>
#pragma once

#include <string_view>

#include "tovdump/banks/bank_question.h"

// The questions of `text` (UTF-8, whatever its declaration says) into `bank`.
void ReadMoodleBank(std::string_view text, Bank& bank);
