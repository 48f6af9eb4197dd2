#include "console/integer_text.h"

#include <array>
#include <cstring>

namespace {

// "00" to "99": two digits per division, half as many steps that each wait
// for the one before.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
    pairs[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

std::uint64_t Byte(char c) {
  return static_cast<unsigned char>(c);
}

}  // namespace

IntegerChars::IntegerChars(std::int64_t number) {
  // The magnitude in unsigned arithmetic, so the most negative value has one.
  std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  char sign = number < 0 ? '-' : ' ';
  if (magnitude < 1'000'000) {
    // Sign, up to six digits and the blank fit in eight bytes: they are put
    // together in a register, last byte first, and stored at once, so that
    // whoever reads the text next gets it straight from that one store.
    std::uint64_t text = ' ';
    std::size_t length = 1;
    while (magnitude >= 10) {
      std::size_t pair = 2 * static_cast<std::size_t>(magnitude % 100);
      magnitude /= 100;
      text = (text << 16) | Byte(kDigitPairs[pair]) | (Byte(kDigitPairs[pair + 1]) << 8);
      length += 2;
    }
    if (length == 1 || magnitude != 0) {
      text = (text << 8) | Byte(static_cast<char>('0' + magnitude));
      ++length;
    }
    text = (text << 8) | Byte(sign);
    ++length;
    start_ = kBlank + 1 - length;
    std::memcpy(chars_ + start_, &text, sizeof text);
    return;
  }
  chars_[kBlank] = ' ';
  while (magnitude >= 100) {
    std::size_t pair = 2 * static_cast<std::size_t>(magnitude % 100);
    magnitude /= 100;
    chars_[--start_] = kDigitPairs[pair + 1];
    chars_[--start_] = kDigitPairs[pair];
  }
  if (magnitude >= 10) {
    std::size_t pair = 2 * static_cast<std::size_t>(magnitude);
    chars_[--start_] = kDigitPairs[pair + 1];
    chars_[--start_] = kDigitPairs[pair];
  } else {
    chars_[--start_] = static_cast<char>('0' + magnitude);
  }
  chars_[--start_] = sign;
}

std::string IntegerText(std::int64_t number) {
  return std::string(IntegerChars(number).Text());
}
