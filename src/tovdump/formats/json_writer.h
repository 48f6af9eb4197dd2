// SPDX-License-Identifier: MIT
// A question database as JSON, for other tools.
//
// The answer is an array with one object per record, one record to a line:
//   {"number": 1, "question": ["...", "..."], "answers": ["...", "...", "...", "..."],
//    "correct": "B"}
// Each text is its field without the spaces that fill it out to its width
// (padding it with spaces again gives the stored bytes). By default each byte
// of a text is one JSON character of the same value: printable ASCII stands
// as itself, except that " and \ are escaped as \" and \\; every other byte
// (0x00 to 0x1F and 0x7F to 0xFF) is written \u00XX in lower-case hex. So a
// reader gets the stored bytes back by taking each code point as one byte.
// With UTF-8 chosen, each byte is its code page 437 character instead (é for
// 0x82, ◙ for an LF byte), written as itself, and only " \ and a NUL byte
// (\u0000) are escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/records/database_check.h"

// `bytes` as a JSON string, quotes included, escaped as above.
std::string JsonText(std::string_view bytes, bool utf8 = false);
// A file's name as a JSON string: as it is when it is UTF-8 (only " \ and
// control characters escaped: C0 and DEL, the C1 controls U+0080-U+009F and
// the bidirectional controls U+202A-U+202E and U+2066-U+2069, each as \uHHHH),
// else each byte escaped as above.
std::string JsonName(std::string_view name);
// The object of record `index` (from 0), with what comes before it in the array.
void AppendJsonRecord(std::uint64_t index, std::string_view record, bool utf8, std::string& json);
// The end of the array after `records` records.
void AppendJsonEnd(std::uint64_t records, std::string& json);
// The JSON of a whole database image into `json`; a length that is not a
// whole number of records is the one fault, and then `json` is left empty.
std::vector<DatabaseFault> WriteDatabaseJson(std::string_view database, std::string& json);
