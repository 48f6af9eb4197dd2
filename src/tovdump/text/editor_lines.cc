// SPDX-License-Identifier: MIT
#include "tovdump/text/editor_lines.h"

std::int64_t EditorLineEndsWithin(std::string_view line) {
  std::int64_t ends = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    // An LF, and a CR that no LF follows, each end a line.
    bool lf = line[at] == '\n';
    bool loneCr = line[at] == '\r' && (at + 1 == line.size() || line[at + 1] != '\n');
    if (lf || loneCr) ++ends;
  }
  return ends;
}
