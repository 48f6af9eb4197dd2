// SPDX-License-Identifier: MIT
#include "tovdump/formats/source_writer.h"

#include <algorithm>
#include <cstring>

#include "tovdump/records/record_fields.h"
#include "tovdump/text/cp437_text.h"

namespace {

// How many of a record's last bytes hold every field that ends too near the
// record's end to be read sixteen bytes past (answer 4 and the correct answer).
constexpr std::size_t TailBytesToCopy() {
  std::size_t start = RecordLength;
  for (const RecordField& field : RecordTextFields) {
    if (field.offset + field.width + 16 > RecordLength) start = std::min(start, field.offset);
  }
  return RecordLength - start;
}

constexpr std::size_t TailCopied = TailBytesToCopy();

}  // namespace

void AppendSourceRecord(std::string_view record, bool utf8, std::string& source) {
  if (!utf8) {
    for (const RecordField& field : RecordTextFields) {
      AppendSourceLine(source, FieldBytes(record, field));
      source += SourceLineEnd;
    }
    return;
  }
  // The record's lines in UTF-8, made in a buffer of room for three bytes a
  // byte and appended at once; each line with the blank after a last LF that
  // SourceLineFor adds (a blank in either) and its line end. Every field
  // converts sixteen bytes at a time to its end, reading on into the fields
  // after it; the last ones, which end too near the record's end for that,
  // are read from a copy with room after it.
  char tail[TailCopied + 16] = {};
  bool whole = record.size() == RecordLength;
  if (whole) std::memcpy(tail, record.data() + RecordLength - TailCopied, TailCopied);
  char lines[RecordLength * 3 + RecordTextFields.size() * 3 + 16];
  char* out = lines;
  for (const RecordField& field : RecordTextFields) {
    std::string_view bytes = FieldBytes(record, field);
    bool nearEnd = field.offset + field.width + 16 > RecordLength;
    if (whole && nearEnd) {
      bytes = {tail + (field.offset - (RecordLength - TailCopied)), field.width};
    }
    std::string_view line = SignificantBytes(bytes);
    out = whole ? WriteCp437AsUtf8Padded(line, out) : WriteCp437AsUtf8(line, out);
    if (!line.empty() && line.back() == '\n') *out++ = ' ';
    out = std::copy(SourceLineEnd.begin(), SourceLineEnd.end(), out);
  }
  source.append(lines, static_cast<std::size_t>(out - lines));
}

std::size_t CountUnwritableFields(std::string_view record) {
  // One quick test over all the text fields; only a record that may hold such a byte is searched
  // field by field. The record must reach the first text field, as substr throws past the end.
  if (!MayHoldUnwritableBytes(record.substr(RecordTextFields[0].offset))) return 0;
  std::size_t count = 0;
  std::string_view why;
  for (const RecordField& field : RecordTextFields) {
    if (FirstUnwritableByte(FieldBytes(record, field), why) != std::string_view::npos) ++count;
  }
  return count;
}

void FindUnwritableFields(std::uint64_t index, std::string_view record,
                          std::vector<DatabaseFault>& faults) {
  if (!MayHoldUnwritableBytes(record.substr(RecordTextFields[0].offset))) return;
  for (const RecordField& field : RecordTextFields) {
    std::string_view why;
    std::size_t at = FirstUnwritableByte(FieldBytes(record, field), why);
    if (at == std::string_view::npos) continue;
    // The offset counts from the start of the image, while the text counts records from 1: index 2
    // is "record 3".
    faults.push_back({index * RecordLength + field.offset + at,
                      std::string(field.name) + " of record " + std::to_string(index + 1) +
                          " holds " + std::string(why)});
  }
}

std::vector<DatabaseFault> FindUnwritableParts(std::string_view database) {
  std::vector<DatabaseFault> faults;
  std::uint64_t whole = database.size() / RecordLength;
  // Reused for each check, and copied into the list only when a check returns true.
  DatabaseFault fault;
  for (std::uint64_t index = 0; index < whole; ++index) {
    std::string_view record = RecordBytes(database, index);
    if (FindNumberFault(index, record, fault)) faults.push_back(fault);
    FindUnwritableFields(index, record, faults);
  }
  if (FindTailFault(whole, database.size() % RecordLength, fault)) faults.push_back(fault);
  return faults;
}

std::vector<DatabaseFault> WriteDatabaseSource(std::string_view database, std::string& source) {
  // Cleared before the check, so a refused database leaves no older text behind.
  source.clear();
  std::vector<DatabaseFault> faults = FindUnwritableParts(database);
  if (!faults.empty()) return faults;
  std::uint64_t whole = database.size() / RecordLength;
  for (std::uint64_t index = 0; index < whole; ++index) {
    AppendSourceRecord(RecordBytes(database, index), false, source);
  }
  return faults;
}
