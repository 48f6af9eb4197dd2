// SPDX-License-Identifier: MIT
#include "tovdump/import/decoded_characters.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/base/code_page_437.h"
#include "tovdump/text/utf8_text.h"

namespace {

// Enough kinds for any one language's letters; the rest are counted.
constexpr std::size_t ShownKinds = 40;

}  // namespace

// Counts by code point in a map, then ranks the counts. Bytes that do not decode are passed over
// uncounted, by the length DecodeUtf8 sets even then, which must not be 0 or the loop would never
// end.
std::string DecodedCharacters(std::string_view utf8, std::string_view encoding) {
  std::map<char32_t, std::uint64_t> counts;
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t character;
    std::size_t length;
    if (DecodeUtf8(utf8, at, character, length) && character >= 0x80) ++counts[character];
    at += length;
  }
  std::string line = "decoded from " + std::string(encoding) + ": ";
  if (counts.empty()) return line + "no character beyond ASCII";
  std::vector<std::pair<char32_t, std::uint64_t>> kinds(counts.begin(), counts.end());
  // Stable, so equal counts keep the map's code point order: é (U+00E9) before ü (U+00FC).
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  for (std::size_t at = 0; at < kinds.size() && at < ShownKinds; ++at) {
    if (at != 0) line += ", ";
    // A control character of the upper half shows by its code alone.
    if (kinds[at].first < 0xA0) {
      // The code is 0x80 to 0x9F here, so two digits do: 0x92 gives 9 and 2, "U+0092".
      line += "U+00" + std::string(1, "0123456789ABCDEF"[kinds[at].first >> 4]) +
              std::string(1, "0123456789ABCDEF"[kinds[at].first & 15]);
    } else {
      AppendUtf8(line, kinds[at].first);
    }
    line += " " + std::to_string(kinds[at].second);
  }
  // With 43 kinds, 40 are listed and the line ends in "and 3 more kinds".
  if (kinds.size() > ShownKinds) {
    line += ", and " + std::to_string(kinds.size() - ShownKinds) + " more kinds";
  }
  return line;
}
