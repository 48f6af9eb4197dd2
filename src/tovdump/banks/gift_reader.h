// SPDX-License-Identifier: MIT
// GIFT, the text form quiz platforms import and export: a question's text,
// its answers in braces ("=" the right one, "~" the others), an optional
// "::title::" before it; "//" comment lines, blank lines between questions,
// and the backslash escapes \~ \= \# \{ \} \: \\ and \n (where the text
// breaks onto line 2). Feedback after "#" is dropped; text after the braces
// (a missing-word question) follows a blank "_____" in its place.
//
//   ::755:: Who hit 755 home runs? {=Aaron ~Ruth ~Mays ~Bonds}
#pragma once

#include <string>
#include <string_view>

#include "tovdump/banks/bank_question.h"

// The questions of `text` into `bank`; $CATEGORY: lines are skipped.
void ReadGiftBank(std::string_view text, Bank& bank);
// Whether `text` holds an answer set in braces that starts as GIFT's do
// ("{=", "{~", "{T}"), as no seven-line source is likely to.
bool LooksLikeGift(std::string_view text);
// Whether `text` starts with a text format, "[html]", "[moodle]", "[plain]"
// or "[markdown]", which the reader takes for the format of the question.
bool StartsWithGiftFormat(std::string_view text);
// `text` with GIFT's special characters escaped.
std::string GiftEscaped(std::string_view text);
