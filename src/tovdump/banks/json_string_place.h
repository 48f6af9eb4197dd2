// SPDX-License-Identifier: MIT
// Where a JSON text holds its first string (a key or a value) that is longer
// than a bound once read: the JSON library stops at such a string without
// telling where it stands, and the message names its line and column.
#pragma once

#include <cstddef>
#include <string_view>

// The offset of the opening quote of the first string of `text` whose
// characters take more than `most` bytes in UTF-8 once its escapes are
// read (\u00e9 two bytes, a surrogate pair four); text.size() for none.
std::size_t LongStringPlace(std::string_view text, std::size_t most);
