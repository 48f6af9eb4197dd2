// SPDX-License-Identifier: MIT
#include "tovdump/formats/json_writer.h"

#include "platform/base/code_page_437.h"
#include "tovdump/records/record_fields.h"
#include "tovdump/text/utf8_text.h"

namespace {

// Builds JSON by appending to a string, so that a caller can write a database record by record:
// AppendJsonRecord in order from index 0, then AppendJsonEnd with the count, as WriteDatabaseJson
// does for a whole image. Field texts go through JsonText byte by byte, names through JsonName
// character by character. AppendEscape serves both and writes exactly four hex digits, so it
// cannot hold a character above U+FFFF; the highest it is given here is U+2069.
void AppendEscape(std::string& text, char32_t character) {
  static constexpr char Digits[] = "0123456789abcdef";
  text += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) text += Digits[(character >> shift) & 0xF];
}

// The characters of a UTF-8 name that a terminal would obey rather than show.
bool IsControlCodePoint(char32_t character) {
  return (character >= 0x80 && character <= 0x9F) || (character >= 0x202A && character <= 0x202E) ||
         (character >= 0x2066 && character <= 0x2069);
}

}  // namespace

std::string JsonText(std::string_view bytes, bool utf8) {
  std::string text;
  text.reserve(bytes.size() + 2);
  text += '"';
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      text += '\\';
      text += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else if (utf8 && byte != 0) {
      AppendUtf8(text, Cp437Character(byte));
    } else {
      AppendEscape(text, byte);
    }
  }
  text += '"';
  return text;
}

std::string JsonName(std::string_view name) {
  // A name that is not UTF-8 throughout is escaped byte by byte. Past this line each decode
  // succeeds, which the loop relies on, since it moves on by `length`.
  if (FirstNonUtf8Byte(name) != std::string_view::npos) return JsonText(name);
  std::string text = "\"";
  for (std::size_t at = 0; at < name.size();) {
    char32_t character;
    std::size_t length;
    static_cast<void>(DecodeUtf8(name, at, character, length));  // UTF-8, as looked at above
    if (character == '"' || character == '\\') {
      text += '\\';
      text += static_cast<char>(character);
    } else if (character < 0x20 || character == 0x7F || IsControlCodePoint(character)) {
      AppendEscape(text, character);
    } else {
      text.append(name.substr(at, length));
    }
    at += length;
  }
  return text + "\"";
}

void AppendJsonRecord(std::uint64_t index, std::string_view record, bool utf8, std::string& json) {
  auto text = [&](std::size_t field) {
    return JsonText(SignificantBytes(FieldBytes(record, RecordTextFields[field])), utf8);
  };
  // The comma comes before a record, not after it, so none is left over at the end; only index 0
  // opens the array.
  json += index == 0 ? "[\n" : ",\n";
  // The number is the one stored in the record, not its place in the array.
  json += "{\"number\": " + std::to_string(StoredNumber(record));
  json += ", \"question\": [" + text(0) + ", " + text(1) + "]";
  json += ", \"answers\": [" + text(2) + ", " + text(3) + ", " + text(4) + ", " + text(5) + "]";
  json += ", \"correct\": " + text(6) + "}";
}

void AppendJsonEnd(std::uint64_t records, std::string& json) {
  // With no records nothing has opened the array, so both brackets are written here.
  json += records == 0 ? "[]\n" : "\n]\n";
}

std::vector<DatabaseFault> WriteDatabaseJson(std::string_view database, std::string& json) {
  json.clear();
  std::uint64_t whole = database.size() / RecordLength;
  DatabaseFault fault;
  // The length is checked before anything is appended, so a fault leaves `json` empty rather than
  // half written.
  if (FindTailFault(whole, database.size() % RecordLength, fault)) return {fault};
  for (std::uint64_t index = 0; index < whole; ++index) {
    AppendJsonRecord(index, RecordBytes(database, index), false, json);
  }
  AppendJsonEnd(whole, json);
  return {};
}
