// SPDX-License-Identifier: MIT
#include "tovdump/import/cp437_replacements.h"

#include <cstdio>
#include <string_view>

#include "platform/base/code_page_437.h"
#include "tovdump/import/cp437_letters.h"
#include "tovdump/text/cp437_text.h"

namespace {

struct Replacement {
  char32_t character;
  std::string_view text;  // ASCII
};

// The typographic characters and their nearest code page 437 text.
constexpr Replacement Replacements[] = {
    {0x2018, "'"},    // ‘ left single quotation mark
    {0x2019, "'"},    // ’ right single quotation mark, the apostrophe autocorrect types
    {0x201A, "'"},    // ‚ single low quotation mark
    {0x201B, "'"},    // ‛ single high-reversed quotation mark
    {0x2032, "'"},    // ′ prime (minutes, feet)
    {0x201C, "\""},   // “ left double quotation mark
    {0x201D, "\""},   // ” right double quotation mark
    {0x201E, "\""},   // „ double low quotation mark
    {0x2033, "\""},   // ″ double prime (seconds, inches)
    {0x2039, "<"},    // ‹ single angle quotation mark
    {0x203A, ">"},    // ›
    {0x2010, "-"},    // ‐ hyphen
    {0x2011, "-"},    // ‑ non-breaking hyphen
    {0x2012, "-"},    // ‒ figure dash
    {0x2013, "-"},    // – en dash
    {0x2014, "-"},    // — em dash
    {0x2015, "-"},    // ― horizontal bar
    {0x2212, "-"},    // − minus sign
    {0x2026, "..."},  // … ellipsis
    {0x00A0, " "},    // no-break space (code page 437 has it, but as a byte no wrap breaks at)
    {0x2002, " "},    // en space
    {0x2003, " "},    // em space
    {0x2009, " "},    // thin space
    {0x202F, " "},    // narrow no-break space, the French one before ? and !
    {0x00AD, ""},     // soft hyphen, which shows only at a break
    {0x200B, ""},     // zero-width space
    {0xFEFF, ""},     // zero-width no-break space, a byte-order mark inside a cell
    {0x20AC, "EUR"},  // € euro sign, which has no letters of its own to decompose to
};

// A character that shows as nothing or as a blank, named by its code alone.
bool Blank(char32_t character) {
  return character <= 0x20 || character == 0xA0 || character == 0xAD ||
         (character >= 0x2000 && character <= 0x200F) || character == 0x202F ||
         character == 0xFEFF || IsCombiningMark(character);
}

}  // namespace

std::optional<std::string> Cp437Replacement(char32_t character, bool hasByte) {
  for (const Replacement& known : Replacements) {
    if (known.character == character) return std::string(known.text);
  }
  if (hasByte) return std::nullopt;
  if (std::optional<std::string_view> letters = LettersWithoutMarks(character)) {
    return std::string(*letters);
  }
  // A mark that no letter before it takes leaves that letter without it.
  if (IsCombiningMark(character)) return std::string();
  return std::nullopt;
}

void Cp437Replacements::Count(char32_t character, const std::string& bytes) {
  for (Kind& kind : made) {
    if (kind.character == character) {
      ++kind.count;
      return;
    }
  }
  made.push_back({character, bytes, 1});
}

std::vector<std::string> Cp437Replacements::Report() const {
  std::vector<std::string> lines;
  for (const Kind& kind : made) {
    std::string line = "replaced ";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(kind.character));
    if (Blank(kind.character)) {
      line += std::string(code) + " with ";
    } else {
      AppendUtf8(line, kind.character);
      line += " (" + std::string(code) + ") with ";
    }
    line += kind.bytes.empty()  ? std::string("nothing")
            : kind.bytes == " " ? std::string("a space")
                                : Cp437ToUtf8(kind.bytes);
    line += kind.count == 1 ? std::string(" once") : " " + std::to_string(kind.count) + " times";
    lines.push_back(std::move(line));
  }
  return lines;
}
