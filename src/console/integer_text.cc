#include "console/integer_text.h"

std::string IntegerText(std::int64_t number) {
  // The magnitude in unsigned arithmetic, so the most negative value has one.
  std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  char digits[24];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::string text(1, number < 0 ? '-' : ' ');
  while (length > 0) text += digits[--length];
  return text;
}
