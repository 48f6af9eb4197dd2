// SPDX-License-Identifier: MIT
// --translit: the nearest code page 437 text for a character the import
// cannot write as it stands. The typographic characters that autocorrect and
// pasted text put into nearly every bank have a table of their own (curly
// quotes, dashes, the ellipsis, the no-break space); a letter that code page
// 437 lacks becomes its letters without their marks (ã as a, ł as l, ﬁ as
// fi), from a table made of Unicode's data, never the locale's, so the same
// text gives the same bytes in any locale. Each kind of replacement made is
// counted, for the operator to see.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The replacement for `character`: from the table, else its letters without
// their marks (a combining mark alone: nothing), as code page 437 bytes; none
// where neither gives one (an emoji, a letter of another script). Characters that have a
// byte of their own are replaced only where the table says so (a no-break
// space becomes a space, as the wrap and the game's screen treat it).
std::optional<std::string> Cp437Replacement(char32_t character, bool hasByte);

// The replacements an import made, each kind once, in the order first made.
struct Cp437Replacements {
  struct Kind {
    char32_t character;
    std::string bytes;  // in code page 437
    std::uint64_t count;
  };
  std::vector<Kind> made;
  void Count(char32_t character, const std::string& bytes);
  // One line for each kind: "replaced ’ (U+2019) with ' 3 times".
  std::vector<std::string> Report() const;
};
