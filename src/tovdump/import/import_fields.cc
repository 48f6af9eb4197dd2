// SPDX-License-Identifier: MIT
#include "tovdump/import/import_fields.h"

#include "tovdump/records/source_line.h"
#include "tovdump/text/cp437_text.h"

std::string_view WithoutTrailingBlanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

Failure ConvertImportText(std::string_view utf8, std::string& bytes) {
  std::size_t lineBreak = utf8.find_first_of("\r\n");
  if (lineBreak != std::string_view::npos) {
    return "holds a line break; a field is one line of the source (◙ stands for an LF byte)";
  }
  if (Failure problem = Utf8ToCp437(utf8, bytes)) return problem;
  std::string_view unwritable;
  std::size_t at = FirstUnwritableByte(bytes, unwritable);
  if (at != std::string::npos) {
    return "character " + std::to_string(at + 1) + " (" +
           Cp437ToUtf8(std::string_view(bytes).substr(at, 1)) + ") is " + std::string(unwritable);
  }
  return {};
}

Failure MakeField(std::string_view utf8, const FieldKind& kind, std::string& bytes) {
  if (Failure why = ConvertImportText(WithoutTrailingBlanks(utf8), bytes)) return why;
  if (bytes.size() <= kind.width) return {};
  return "is " + std::to_string(bytes.size()) + " bytes in code page 437; " + kind.name +
         " holds " + std::to_string(kind.width);
}

void ImportErrors::Add(std::string text) {
  if (first.size() < Kept) first.push_back(std::move(text));
  ++count;
}
