// A question database as JSON, for other tools.
//
// The answer is an array with one object per record, one record to a line:
//   {"number": 1, "question": ["...", "..."], "answers": ["...", "...", "...", "..."],
//    "correct": "B"}
// Each text is its field without the spaces that fill it out to its width
// (padding it with spaces again gives the stored bytes). Each byte of a text
// is one JSON character of the same value: printable ASCII stands as itself,
// except that " and \ are escaped as \" and \\; every other byte (0x00 to
// 0x1F and 0x7F to 0xFF) is written \u00XX in lower-case hex. So a reader
// gets the stored bytes back by taking each code point as one byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dump/database_check.h"

// `bytes` as a JSON string, quotes included, escaped as above.
std::string JsonText(std::string_view bytes);
// The JSON of the database into `json`; a length that is not a whole number
// of records is the one fault, and then `json` is left empty.
std::vector<DatabaseFault> WriteDatabaseJson(std::string_view database, std::string& json);
