// SPDX-License-Identifier: MIT
// What an import through --encoding decoded beyond ASCII, each character
// with its count, in one line: a wrong encoding that happens to give letters
// code page 437 has (Mac Roman read as CP1252: "Wei§enburg") passes every
// check, but its letters stand out at once in such a list.
#pragma once

#include <string>
#include <string_view>

// "decoded from CP1252: é 12, ü 3, ’ 2", most frequent first; or that
// nothing beyond ASCII was decoded.
std::string DecodedCharacters(std::string_view utf8, std::string_view encoding);
