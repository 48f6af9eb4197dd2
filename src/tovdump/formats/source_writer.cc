// SPDX-License-Identifier: MIT
#include "tovdump/formats/source_writer.h"

#include <algorithm>
#include <cstring>

#include "tovdump/records/record_fields.h"
#include "tovdump/text/cp437_text.h"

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
  // SourceLineFor adds (a blank in either) and its line end. The record is
  // copied first with room after it, so that every field converts sixteen
  // bytes at a time to its end.
  char padded[RecordLength + 16] = {};
  std::string_view copy(padded, std::min(record.size(), RecordLength));
  std::memcpy(padded, record.data(), copy.size());
  char lines[RecordLength * 3 + RecordTextFields.size() * 3 + 16];
  char* out = lines;
  for (const RecordField& field : RecordTextFields) {
    std::string_view line = SignificantBytes(FieldBytes(copy, field));
    out = WriteCp437AsUtf8Padded(line, out);
    if (!line.empty() && line.back() == '\n') *out++ = ' ';
    out = std::copy(SourceLineEnd.begin(), SourceLineEnd.end(), out);
  }
  source.append(lines, static_cast<std::size_t>(out - lines));
}

std::size_t CountUnwritableFields(std::string_view record) {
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
    faults.push_back({index * RecordLength + field.offset + at,
                      std::string(field.name) + " of record " + std::to_string(index + 1) +
                          " holds " + std::string(why)});
  }
}

std::vector<DatabaseFault> FindUnwritableParts(std::string_view database) {
  std::vector<DatabaseFault> faults;
  std::uint64_t whole = database.size() / RecordLength;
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
  source.clear();
  std::vector<DatabaseFault> faults = FindUnwritableParts(database);
  if (!faults.empty()) return faults;
  std::uint64_t whole = database.size() / RecordLength;
  for (std::uint64_t index = 0; index < whole; ++index) {
    AppendSourceRecord(RecordBytes(database, index), false, source);
  }
  return faults;
}
