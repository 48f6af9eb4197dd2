// SPDX-License-Identifier: MIT
// The two forms of the listing, in UTF-8, each byte as the game's screen
// shows it (code page 437, the control bytes as their picture glyphs), so
// that nothing but text reaches a terminal or a pager.
//
// For reading, a question is its number, its question lines and its answers
// lettered A to D, the correct one marked with a star:
//
//   Question 1 (line 1)
//     Which city hosted the 1976 Summer Olympics?
//       A  Montreal
//     * B  Toronto
//       C  Calgary
//       D  Vancouver
//
// As stored, each field stands at its full width between bars, as the game
// lays it out (two question lines of 72 columns, answers of 45), and what a
// compile cuts from a longer line follows the closing bar:
//
//   Question 1 (line 1)
//         |Which city hosted the 1976 Summer Olympics?                  ...   |
//         |                                                             ...   |
//       A |Montreal                                     |
//     * B |Toronto and a longer answer than forty-five c| cut off: "olumns"
//       ...
//     correct |2|
#pragma once

#include <string>

#include "tovdump/listing/listed_question.h"

// The question for reading, appended to `out`.
void AppendReadableQuestion(const ListedQuestion& question, std::string& out);
// The question as its record holds it, appended to `out`.
void AppendStoredQuestion(const ListedQuestion& question, std::string& out);
