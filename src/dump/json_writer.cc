/*
 * Turns a database image into JSON text. WriteDatabaseJson tests the length first, then sends each
 * record's texts through JsonText. Record numbers are written as stored, without a test of their
 * order.
 */
#include "dump/json_writer.h"

#include "dump/record_fields.h"

std::string JsonText(std::string_view bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() + 2);
  text += '"';
  for (char c : bytes) {
    // A plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
    // index outside Digits.
    auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      text += '\\';
      text += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      text += "\\u00";
      text += Digits[byte >> 4];
      text += Digits[byte & 0xF];
    }
  }
  text += '"';
  return text;
}

std::vector<DatabaseFault> WriteDatabaseJson(std::string_view database, std::string& json) {
  json.clear();
  std::vector<DatabaseFault> faults = CheckDatabaseLength(database);
  if (!faults.empty()) return faults;
  std::size_t whole = WholeRecords(database);
  json += "[";
  for (std::size_t index = 0; index < whole; ++index) {
    std::string_view record = RecordBytes(database, index);
    auto text = [&](std::size_t field) {
      return JsonText(SignificantBytes(FieldBytes(record, RecordTextFields[field])));
    };
    // The comma goes before each record but the first, so none trails the last.
    json += index == 0 ? "\n" : ",\n";
    json += "{\"number\": " + std::to_string(StoredNumber(record));
    json += ", \"question\": [" + text(0) + ", " + text(1) + "]";
    json += ", \"answers\": [" + text(2) + ", " + text(3) + ", " + text(4) + ", " + text(5) + "]";
    json += ", \"correct\": " + text(6) + "}";
  }
  // An empty database gives "[]" on one line.
  json += whole == 0 ? "]\n" : "\n]\n";
  return faults;
}
