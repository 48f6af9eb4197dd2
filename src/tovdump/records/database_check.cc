// SPDX-License-Identifier: MIT
#include "tovdump/records/database_check.h"

#include "tovdump/records/record_fields.h"

// Judges a database's layout record by record from index and stored number alone, then the bytes
// left after the last whole record. The finders write `fault` only when they return true, so
// CheckDatabase can reuse one. Add keeps counting after the list is full, so `count` can exceed
// the number of faults held.
void FaultList::Add(DatabaseFault fault) {
  if (first.size() < Kept) first.push_back(std::move(fault));
  ++count;
}

bool NumberIsInPlace(std::uint64_t index, std::string_view record) {
  // The range test runs first, so the cast to int only sees places up to 32767.
  return index < LastRecordNumber && StoredNumber(record) == static_cast<int>(index + 1);
}

bool FindNumberFault(std::uint64_t index, std::string_view record, DatabaseFault& fault) {
  std::uint64_t place = index + 1;
  int number = StoredNumber(record);
  // A signed 16-bit number ends at 32767, so no stored number could match a later place.
  if (place > LastRecordNumber) {
    fault = {index * RecordLength,
             "record " + std::to_string(place) + " lies beyond the last possible record 32767"};
    return true;
  }
  if (number == static_cast<int>(place)) return false;
  fault = {index * RecordLength, "record " + std::to_string(place) + " has number " +
                                     std::to_string(number) + ", expected " +
                                     std::to_string(place)};
  return true;
}

bool FindTailFault(std::uint64_t records, std::size_t tail, DatabaseFault& fault) {
  if (tail == 0) return false;
  std::string last =
      tail == 1 ? "the last byte makes" : "the last " + std::to_string(tail) + " bytes make";
  // The offset is where the part record begins: 700 bytes are 2 records and a tail of 46, at
  // offset 654.
  fault = {records * RecordLength, last + " no whole record (records are 327 bytes)"};
  return true;
}

std::vector<DatabaseFault> CheckDatabase(std::string_view database) {
  std::vector<DatabaseFault> faults;
  std::uint64_t whole = database.size() / RecordLength;
  DatabaseFault fault;
  for (std::uint64_t index = 0; index < whole; ++index) {
    if (FindNumberFault(index, RecordBytes(database, index), fault)) faults.push_back(fault);
  }
  if (FindTailFault(whole, database.size() % RecordLength, fault)) faults.push_back(fault);
  return faults;
}
