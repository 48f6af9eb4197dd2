// SPDX-License-Identifier: MIT
#include "tovdump/text/listed_items.h"

std::string Listed(const std::vector<std::string>& items, ListedAs as) {
  const char* last = as == ListedAs::AllOf ? " and " : " or ";
  std::string text;
  for (std::size_t at = 0; at < items.size(); ++at) {
    // With three items, place 1 gets ", " and place 2 gets `last`; a single item never reaches a
    // joiner.
    if (at != 0) text += at + 1 == items.size() ? last : ", ";
    text += items[at];
  }
  return text;
}
