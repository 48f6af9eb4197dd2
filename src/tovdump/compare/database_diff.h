// SPDX-License-Identifier: MIT
// What changed between two question databases, keyed on the question text
// (both question lines as stored): a question of NEW whose text is in OLD is
// the same question, matched in order when a text comes more than once. Of
// the matched ones, those whose answers or correct answer differ are
// changed, and those that only moved are renumbered; the rest of OLD is
// removed and the rest of NEW added. An edited question text is therefore a
// removed question and an added one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/question_record.h"

// The records of one database, in order, each 327 bytes, kept one after
// another as the file holds them: a database costs its own size.
class DatabaseRecords {
 public:
  void Add(std::string_view record) { bytes_ += record; }
  // Room for `bytes` bytes of records, claimed as they come.
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
  std::size_t Size() const { return bytes_.size() / RecordLength; }
  std::string_view operator[](std::size_t index) const {
    return std::string_view(bytes_).substr(index * RecordLength, RecordLength);
  }
  // Every record's bytes, as the file holds them.
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

struct ChangedQuestion {
  std::size_t oldIndex;  // record places, from 0
  std::size_t newIndex;
  std::vector<std::size_t> fields;  // places in RecordTextFields of the fields that differ
};

struct RenumberedQuestion {
  std::size_t oldIndex;
  std::size_t newIndex;
};

struct DatabaseDiff {
  std::vector<std::size_t> removed;  // places in OLD
  std::vector<std::size_t> added;    // places in NEW
  std::vector<ChangedQuestion> changed;
  std::vector<RenumberedQuestion> renumbered;
  bool Same() const {
    return removed.empty() && added.empty() && changed.empty() && renumbered.empty();
  }
};

DatabaseDiff CompareDatabases(const DatabaseRecords& older, const DatabaseRecords& newer);
