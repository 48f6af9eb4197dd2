// SPDX-License-Identifier: MIT
// The comparison of two databases on a table of edits.
#include "tovdump/compare/database_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

// Builds two databases from small question banks, one an edited copy of the other, and checks what
// CompareDatabases reports against a table of expected results. Each row's edit works on the bank,
// and only then are both banks turned into records, so a question's number follows from its place
// after the edit. The indices in the result are raised by one to match the table's record numbers,
// and the lists are compared in order.
DatabaseRecords Records(const Bank& bank) {
  DatabaseRecords records;
  for (std::size_t at = 0; at < bank.size(); ++at) {
    records.Add(MakeRecord(static_cast<int>(at + 1), bank[at]));
  }
  return records;
}

struct EditCase {
  const char* why;
  std::function<void(Bank&)> edit;
  std::vector<std::size_t> removed;     // record numbers in OLD
  std::vector<std::size_t> added;       // in NEW
  std::vector<std::string> changed;     // "OLD->NEW:field,field"
  std::vector<std::string> renumbered;  // "OLD->NEW"
};

// Question numbers count from 1 but fields from 0, and a comma follows each field: a change to
// b[1][3] gives "2->2:3,".
std::string Describe(const ChangedQuestion& change) {
  std::string text =
      std::to_string(change.oldIndex + 1) + "->" + std::to_string(change.newIndex + 1) + ":";
  for (std::size_t field : change.fields) text += std::to_string(field) + ",";
  return text;
}

// clang-format off
const EditCase Edits[] = {
    {"nothing changed", [](Bank&) {}, {}, {}, {}, {}},
    {"an answer changed", [](Bank& b) { b[1][3] = "B!"; }, {}, {}, {"2->2:3,"}, {}},
    {"the correct answer changed", [](Bank& b) { b[2][6] = "4"; }, {}, {}, {"3->3:6,"}, {}},
    {"a question added at the top renumbers the rest",
     [](Bank& b) { b.insert(b.begin(), {"New", "", "a", "b", "c", "d", "2"}); },
     {}, {1}, {}, {"1->2", "2->3", "3->4", "4->5"}},
    {"a question removed", [](Bank& b) { b.erase(b.begin() + 1); }, {2}, {}, {}, {"3->2", "4->3"}},
    {"an edited question text is removed and added",
     [](Bank& b) { b[3][1] = "more"; }, {4}, {4}, {}, {}},
    {"two questions swapped", [](Bank& b) { std::swap(b[0], b[1]); }, {}, {}, {}, {"2->1", "1->2"}},
    {"moved and changed at once",
     [](Bank& b) {
       // The erase comes first, so b[0] is then the old question 2. The expected "2->1:2," stands
       // under changed alone, not under renumbered as well.
       b.erase(b.begin());
       b[0][2] = "z";
     },
     {1}, {}, {"2->1:2,"}, {"3->2", "4->3"}},
    {"a repeated question is matched in order",
     [](Bank& b) { b.push_back(b[0]); }, {}, {5}, {}, {}},
};
// clang-format on

TEST(CompareDatabases, FindsEachKindOfEdit) {
  for (const EditCase& c : Edits) {
    SCOPED_TRACE(c.why);
    Bank before = MakeBank(4);
    Bank after = before;
    // Edits the copy in place; before must stay as it was to serve as OLD.
    c.edit(after);
    DatabaseDiff diff = CompareDatabases(Records(before), Records(after));
    std::vector<std::size_t> removed, added;
    for (std::size_t index : diff.removed) removed.push_back(index + 1);
    for (std::size_t index : diff.added) added.push_back(index + 1);
    std::vector<std::string> changed, renumbered;
    for (const ChangedQuestion& change : diff.changed) changed.push_back(Describe(change));
    for (const RenumberedQuestion& move : diff.renumbered) {
      renumbered.push_back(std::to_string(move.oldIndex + 1) + "->" +
                           std::to_string(move.newIndex + 1));
    }
    // Order counts here: swapping the first two questions must give "2->1" before "1->2", which
    // follows NEW.
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(renumbered, c.renumbered);
    // Renumbering alone, as in the swap, is enough to make Same() false.
    EXPECT_EQ(diff.Same(),
              c.removed.empty() && c.added.empty() && c.changed.empty() && c.renumbered.empty());
  }
}

}  // namespace
