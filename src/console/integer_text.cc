// SPDX-License-Identifier: MIT
#include "console/integer_text.h"

#include <array>

namespace {

// "00" to "99": two digits per division, half as many steps that each wait
// for the one before.
constexpr std::array<char, 200> DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[2 * static_cast<std::size_t>(n)] = static_cast<char>('0' + n / 10);
    pairs[2 * static_cast<std::size_t>(n) + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

}  // namespace

IntegerChars::IntegerChars(std::int64_t number) {
  // The magnitude in unsigned arithmetic, so the most negative value has one.
  std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  chars_[Blank] = ' ';
  while (magnitude >= 100) {
    std::size_t pair = 2 * static_cast<std::size_t>(magnitude % 100);
    magnitude /= 100;
    chars_[--start_] = DigitPairs[pair + 1];
    chars_[--start_] = DigitPairs[pair];
  }
  if (magnitude >= 10) {
    std::size_t pair = 2 * static_cast<std::size_t>(magnitude);
    chars_[--start_] = DigitPairs[pair + 1];
    chars_[--start_] = DigitPairs[pair];
  } else {
    chars_[--start_] = static_cast<char>('0' + magnitude);
  }
  chars_[--start_] = number < 0 ? '-' : ' ';
}

std::string IntegerText(std::int64_t number) {
  return std::string(IntegerChars(number).Text());
}
