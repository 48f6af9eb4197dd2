// SPDX-License-Identifier: MIT
#include "tovdump/records/source_line.h"

#include "tovdump/records/record_fields.h"

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char NUL = '\0';
constexpr char EndMarker = '\x1A';

}  // namespace

std::size_t FirstUnwritableByte(std::string_view text, std::string_view& why) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    char byte = text[at];
    if (byte == NUL) {
      why = "a NUL byte, which the compiler drops from every line";
    } else if (byte == EndMarker) {
      why = "a 0x1A byte, which ends the source's data";
    } else if (byte == CR && (at == 0 || text[at - 1] != LF)) {
      why = "a CR that does not follow an LF, which would end the line";
    } else {
      continue;
    }
    return at;
  }
  return std::string_view::npos;
}

std::string SourceLineFor(std::string_view field) {
  std::string line{SignificantBytes(field)};
  if (!line.empty() && line.back() == LF) line += ' ';
  return line;
}
