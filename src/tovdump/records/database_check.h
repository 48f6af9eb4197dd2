// SPDX-License-Identifier: MIT
// The layout check of a question database: a whole number of 327-byte
// records, numbered 1, 2, 3 ... in order, no more than 32767 of them. Each
// record is judged on its own, so a database of any size is checked as a
// stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The highest number a record can hold, and so the most records a database has.
inline constexpr std::uint64_t LastRecordNumber = 32767;

// One fault of a database, at the byte where it lies.
struct DatabaseFault {
  std::uint64_t offset;
  std::string text;
};

// The faults of a refusal: all of them counted, the first ones kept to be shown.
struct FaultList {
  static constexpr std::size_t Kept = 50;
  std::vector<DatabaseFault> first;
  std::uint64_t count = 0;
  void Add(DatabaseFault fault);
  bool Empty() const { return count == 0; }
  // No more faults are kept: the rest are only counted.
  bool Full() const { return first.size() == Kept; }
};

// Whether record `index` (from 0) holds its place's number, within the last possible one.
bool NumberIsInPlace(std::uint64_t index, std::string_view record);
// The fault of record `index` (from 0) when its number is not its place.
bool FindNumberFault(std::uint64_t index, std::string_view record, DatabaseFault& fault);
// The fault of `tail` bytes (1 to 326) after `records` whole records.
bool FindTailFault(std::uint64_t records, std::size_t tail, DatabaseFault& fault);
// Every fault of a whole database image, in the order of their offsets.
std::vector<DatabaseFault> CheckDatabase(std::string_view database);
