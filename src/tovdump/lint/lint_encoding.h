// SPDX-License-Identifier: MIT
// What the lint tells of a source written in UTF-8: the game reads every
// byte as one code page 437 character, so "Montréal" shows as "Montr├⌐al",
// and a byte-order mark shows as "∩╗┐" before the first question.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct EncodingFacts {
  bool byteOrderMark = false;  // the first line starts with one
  std::int64_t utf8Lines = 0;  // lines holding a UTF-8 sequence of two bytes or more
  std::int64_t firstUtf8Line = 0;
  std::string utf8Excerpt;      // the first such word, as written
  std::int64_t otherLines = 0;  // lines holding high bytes that are not UTF-8
  std::int64_t firstOtherLine = 0;
};

// Notes line `number` (from 1) of the source.
void NoteEncoding(EncodingFacts& facts, std::int64_t number, std::string_view line);
// The fix of both findings: the source made again by the import.
std::string EncodingFix(const char* name);
// The finding of the byte-order mark.
std::string ByteOrderMarkText(const char* name);
// The finding of UTF-8 text, at its first line; `otherLine` is where the
// first bytes that are not UTF-8 are, as the report numbers lines.
std::string Utf8Text(const EncodingFacts& facts, const char* name, std::int64_t otherLine);
