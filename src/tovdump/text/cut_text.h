// SPDX-License-Identifier: MIT
// A value from the input as a message echoes it: its first few characters,
// then how many bytes more it has, so that a field or number of any length
// gives a message of a line. (The message's writer makes its control
// characters visible.)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most bytes of a value a message shows.
constexpr std::size_t CutTextBytes = 24;

// `text` whole when it is short; else its first characters (whole UTF-8
// sequences, at most `most` bytes) and "... (N more bytes)".
std::string CutText(std::string_view text, std::size_t most = CutTextBytes);
