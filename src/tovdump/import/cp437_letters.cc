// SPDX-License-Identifier: MIT
#include "tovdump/import/cp437_letters.h"

#include <algorithm>
#include <iterator>

namespace {

struct LetterText {
  char32_t character;
  const char* bytes;  // in code page 437
};

struct MarkedLetter {
  char32_t letter;
  char32_t mark;
  unsigned char byte;
};

// PlainLetters and MarkedLetters, each in the order of its characters.
#include "tovdump/import/cp437_letters_table.inc"

// The blocks of the combining diacritical marks.
struct MarkBlock {
  char32_t first;
  char32_t last;
};

constexpr MarkBlock MarkBlocks[] = {
    {0x0300, 0x036F},  // Combining Diacritical Marks
    {0x1AB0, 0x1AFF},  // their Extended block
    {0x1DC0, 0x1DFF},  // their Supplement
    {0x20D0, 0x20FF},  // those for symbols
    {0xFE20, 0xFE2F},  // the half marks
};

}  // namespace

std::optional<std::string_view> LettersWithoutMarks(char32_t character) {
  const LetterText* end = std::end(PlainLetters);
  const LetterText* found =
      std::lower_bound(std::begin(PlainLetters), end, character,
                       [](const LetterText& entry, char32_t key) { return entry.character < key; });
  if (found == end || found->character != character) return std::nullopt;
  return std::string_view(found->bytes);
}

bool IsCombiningMark(char32_t character) {
  return std::any_of(std::begin(MarkBlocks), std::end(MarkBlocks), [character](const MarkBlock& b) {
    return character >= b.first && character <= b.last;
  });
}

std::optional<unsigned char> MarkedLetterByte(char32_t letter, char32_t mark) {
  for (const MarkedLetter& marked : MarkedLetters) {
    if (marked.letter == letter && marked.mark == mark) return marked.byte;
  }
  return std::nullopt;
}
