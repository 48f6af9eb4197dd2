// SPDX-License-Identifier: MIT
// Text in another character encoding turned into UTF-8, through the C
// library's converter (iconv), which knows every encoding the system has.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct EncodingConversion {
  enum Outcome {
    Done,
    UnknownEncoding,  // the system has no converter from that encoding
    InvalidInput,     // a byte sequence that is not text in that encoding
    CutShort,         // the input ends inside a character
    TooLong,          // the UTF-8 would pass the limit
  };
  Outcome outcome = Done;
  std::size_t offset = 0;  // for InvalidInput, CutShort and TooLong: where, in the input
};

// All of `input`, read as `encoding`, into `utf8`, which never holds (nor
// claims room for) more than `limit` bytes: past it, TooLong.
EncodingConversion ConvertToUtf8(const char* encoding, std::string_view input, std::string& utf8,
                                 std::size_t limit);
