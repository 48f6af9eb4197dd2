// SPDX-License-Identifier: MIT
// The texts of the error numbers, as the fatal error report prints them.
#pragma once

#include <cstdint>
#include <string_view>

// The message of `number`, or "Unprintable error" for a number without one.
std::string_view ErrorMessage(std::uint8_t number);
