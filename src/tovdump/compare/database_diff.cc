// SPDX-License-Identifier: MIT
#include "tovdump/compare/database_diff.h"

#include <cstdint>
#include <unordered_map>

#include "tovdump/records/record_fields.h"

namespace {

// The question text that matches records: both question lines as stored.
std::string_view QuestionKey(std::string_view record) {
  const RecordField& first = RecordTextFields[0];
  return record.substr(first.offset, first.width * 2);
}

constexpr std::uint32_t NoRecord = UINT32_MAX;

}  // namespace

DatabaseDiff CompareDatabases(const DatabaseRecords& older, const DatabaseRecords& newer) {
  DatabaseDiff diff;
  // The same bytes are the same questions in the same places: nothing to match.
  if (older.Bytes() == newer.Bytes()) return diff;
  // The records of OLD by their text: the first not yet matched, and after
  // each the next with the same text, so that a text that comes more than
  // once is matched in order.
  std::unordered_map<std::string_view, std::uint32_t> firstByText;
  firstByText.reserve(older.Size());
  std::vector<std::uint32_t> nextWithText(older.Size(), NoRecord);
  for (std::size_t index = older.Size(); index-- > 0;) {
    auto [entry, added] =
        firstByText.try_emplace(QuestionKey(older[index]), static_cast<std::uint32_t>(index));
    if (!added) {
      nextWithText[index] = entry->second;
      entry->second = static_cast<std::uint32_t>(index);
    }
  }
  std::vector<bool> matched(older.Size(), false);
  for (std::size_t index = 0; index < newer.Size(); ++index) {
    auto found = firstByText.find(QuestionKey(newer[index]));
    if (found == firstByText.end() || found->second == NoRecord) {
      diff.added.push_back(index);
      continue;
    }
    std::size_t oldIndex = found->second;
    found->second = nextWithText[oldIndex];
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
  for (std::size_t index = 0; index < older.Size(); ++index) {
    if (!matched[index]) diff.removed.push_back(index);
  }
  return diff;
}
