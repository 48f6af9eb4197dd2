// SPDX-License-Identifier: MIT
#include "tovdump/text/listed_items.h"

std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t at = 0; at < items.size(); ++at) {
    if (at != 0) text += at + 1 == items.size() ? " and " : ", ";
    text += items[at];
  }
  return text;
}
