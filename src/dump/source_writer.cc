/*
 * Turns database records back into source text, or lists what stands in the way.
 * FindUnwritableParts adds the bytes no line can carry to the faults of CheckDatabase, and
 * WriteDatabaseSource writes lines only when that list is empty, so SourceLineFor can rely on its
 * precondition.
 */
#include "dump/source_writer.h"

#include <algorithm>

#include "dump/record_fields.h"

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char NUL = '\0';
constexpr char EndMarker = '\x1A';

// The index of the first byte of `field` that no source line can give, or npos.
std::size_t FirstUnwritableByte(std::string_view field, std::string& why) {
  // Stops at the first bad byte, so a field gives at most one fault; `why` is set only when one is
  // found. The `at == 0` test comes first and keeps field[at - 1] inside the field.
  for (std::size_t at = 0; at < field.size(); ++at) {
    char byte = field[at];
    if (byte == NUL) {
      why = "a NUL byte, which the compiler drops from every line";
    } else if (byte == EndMarker) {
      why = "a 0x1A byte, which ends the source's data";
    } else if (byte == CR && (at == 0 || field[at - 1] != LF)) {
      why = "a CR that does not follow an LF, which would end the line";
    } else {
      continue;
    }
    return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::string SourceLineFor(std::string_view field) {
  std::string line{SignificantBytes(field)};
  if (!line.empty() && line.back() == LF) line += ' ';
  return line;
}

std::vector<DatabaseFault> FindUnwritableParts(std::string_view database) {
  std::vector<DatabaseFault> faults = CheckDatabase(database);
  std::size_t whole = WholeRecords(database);
  for (std::size_t index = 0; index < whole; ++index) {
    std::string_view record = RecordBytes(database, index);
    for (const RecordField& field : RecordTextFields) {
      std::string why;
      std::size_t at = FirstUnwritableByte(FieldBytes(record, field), why);
      if (at == std::string_view::npos) continue;
      // The offset counts from the database's start, the record number from 1: with 327-byte
      // records, index 2, field offset 10 and `at` 4 give offset 668 in record 3.
      faults.push_back(
          {index * RecordLength + field.offset + at,
           std::string(field.name) + " of record " + std::to_string(index + 1) + " holds " + why});
    }
  }
  // Puts both kinds of fault in file order; at equal offsets those from CheckDatabase stay first.
  std::stable_sort(
      faults.begin(), faults.end(),
      [](const DatabaseFault& a, const DatabaseFault& b) { return a.offset < b.offset; });
  return faults;
}

std::vector<DatabaseFault> WriteDatabaseSource(std::string_view database, std::string& source) {
  source.clear();
  std::vector<DatabaseFault> faults = FindUnwritableParts(database);
  if (!faults.empty()) return faults;
  std::size_t whole = WholeRecords(database);
  // Two bytes more per field for its CR LF; only a size hint, as the string can still grow.
  source.reserve(database.size() + whole * RecordTextFields.size() * 2);
  for (std::size_t index = 0; index < whole; ++index) {
    std::string_view record = RecordBytes(database, index);
    for (const RecordField& field : RecordTextFields) {
      source += SourceLineFor(FieldBytes(record, field));
      source += "\r\n";
    }
  }
  return faults;
}
