// SPDX-License-Identifier: MIT
// Aiken, the plain text that teachers keep banks in: a question on one line
// (or several), its options on lines of their own lettered "A." or "A)" in
// order, then "ANSWER: B"; blank lines between questions.
//
//   Who hit 755 home runs?
//   A. Ruth
//   B. Aaron
//   C. Mays
//   D. Bonds
//   ANSWER: B
#pragma once

#include <string_view>

#include "tovdump/banks/bank_question.h"

// The questions of `text` into `bank`.
void ReadAikenBank(std::string_view text, Bank& bank);
// Whether `text` holds an option line and an ANSWER: line, as only an Aiken
// bank does: an Aiken bank saved as .txt is told from the seven-line format so.
bool LooksLikeAiken(std::string_view text);
// Whether `line` (trimmed) reads as an option line or as an ANSWER: line, to
// an Aiken reader: a question line that does cannot be written in Aiken.
bool ReadsAsAikenMarker(std::string_view line);
