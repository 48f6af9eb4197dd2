// SPDX-License-Identifier: MIT
// The letters --translit writes for a letter code page 437 lacks, from
// Unicode's decompositions with the marks left out (ã as a, Ș as S, ﬁ as fi),
// and the code page 437 letters that a letter and a combining mark written
// apart make together (e and U+0301 as é). Both come from a table that
// scripts/cp437_letters.py writes from Unicode's character database, so the
// same text gives the same bytes whatever the locale.
#pragma once

#include <optional>
#include <string_view>

// The code page 437 bytes of `character`'s letters without their marks, or
// none when it has no such letters (an emoji, a letter of another script).
std::optional<std::string_view> LettersWithoutMarks(char32_t character);
// Whether `character` is a combining mark of the Latin, Greek and Cyrillic
// letters (U+0300 to U+036F and the blocks that extend them).
bool IsCombiningMark(char32_t character);
// The code page 437 byte of `letter` with `mark` on it, or none.
std::optional<unsigned char> MarkedLetterByte(char32_t letter, char32_t mark);
