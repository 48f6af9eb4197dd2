// SPDX-License-Identifier: MIT
#include "tovdump/compare/database_diff.h"

#include <deque>
#include <string_view>
#include <unordered_map>

#include "tovdump/records/record_fields.h"

namespace {

// The question text that matches records: both question lines as stored.
std::string_view QuestionKey(const std::string& record) {
  const RecordField& first = RecordTextFields[0];
  return std::string_view(record).substr(first.offset, first.width * 2);
}

}  // namespace

DatabaseDiff CompareDatabases(const DatabaseRecords& older, const DatabaseRecords& newer) {
  std::unordered_map<std::string_view, std::deque<std::size_t>> byText;
  for (std::size_t index = 0; index < older.size(); ++index) {
    byText[QuestionKey(older[index])].push_back(index);
  }
  DatabaseDiff diff;
  std::vector<bool> matched(older.size(), false);
  for (std::size_t index = 0; index < newer.size(); ++index) {
    auto found = byText.find(QuestionKey(newer[index]));
    if (found == byText.end() || found->second.empty()) {
      diff.added.push_back(index);
      continue;
    }
    std::size_t oldIndex = found->second.front();
    found->second.pop_front();
    matched[oldIndex] = true;
    ChangedQuestion change{oldIndex, index, {}};
    for (std::size_t field = 2; field < RecordTextFields.size(); ++field) {
      if (FieldBytes(older[oldIndex], RecordTextFields[field]) !=
          FieldBytes(newer[index], RecordTextFields[field])) {
        change.fields.push_back(field);
      }
    }
    if (!change.fields.empty()) {
      diff.changed.push_back(std::move(change));
    } else if (oldIndex != index) {
      diff.renumbered.push_back({oldIndex, index});
    }
  }
  for (std::size_t index = 0; index < older.size(); ++index) {
    if (!matched[index]) diff.removed.push_back(index);
  }
  return diff;
}
