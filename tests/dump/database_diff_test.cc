// SPDX-License-Identifier: MIT
// The comparison of two databases on a table of edits, and --diff as the
// operator runs it: a readable report, JSON for tools, and diff's statuses.
#include "tovdump/compare/database_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dump/dump_test_support.h"

namespace {

// A bank of questions "Q1" ... "Qn", answers a b c d, correct answer 1.
using Bank = std::vector<std::vector<std::string>>;

// Each question is seven texts: 0 and 1 hold the question, 2 to 5 the answers, 6 the number of the
// correct answer. The edits below index into this order.
Bank MakeBank(int questions) {
  Bank bank;
  for (int q = 1; q <= questions; ++q) {
    bank.push_back({"Q" + std::to_string(q), "", "a", "b", "c", "d", "1"});
  }
  return bank;
}

// Record numbers come from the position in the bank, counted from 1, so an insertion or removal
// renumbers every later record without the edit having to do it.
DatabaseRecords Records(const Bank& bank) {
  DatabaseRecords records;
  for (std::size_t at = 0; at < bank.size(); ++at) {
    records.push_back(MakeRecord(static_cast<int>(at + 1), bank[at]));
  }
  return records;
}

std::string Image(const Bank& bank) {
  std::string image;
  for (const std::string& record : Records(bank)) image += record;
  return image;
}

// One edit applied to a copy of a four-question bank, with the differences expected from it. The
// lists are compared as vectors, so their order counts as well as their contents.
struct EditCase {
  const char* why;
  std::function<void(Bank&)> edit;
  std::vector<std::size_t> removed;  // record numbers in OLD
  std::vector<std::size_t> added;    // in NEW
  // Field numbers count from 0 and each is followed by a comma, as Describe writes them: "2->2:3,"
  // is question 2, still in place, with its second answer changed.
  std::vector<std::string> changed;  // "OLD->NEW:field,field"
  // Holds moved questions whose fields are the same; one that moved and also changed is expected
  // under changed alone.
  std::vector<std::string> renumbered;  // "OLD->NEW"
};

// Indexes in the diff count from 0, so 1 is added to give record numbers; the field numbers are
// left as they are.
std::string Describe(const ChangedQuestion& change) {
  std::string text = std::to_string(change.oldIndex + 1) + "->" + std::to_string(change.newIndex + 1) + ":";
  for (std::size_t field : change.fields) text += std::to_string(field) + ",";
  return text;
}

// Questions are paired by their text, not their position. A new answer is therefore a change, but
// new question text makes one removal and one addition. Renumbered entries follow the order of the
// new database, so the swap lists 2->1 before 1->2. With Q1 repeated at the end, the first copy
// pairs with the old one and the copy at 5 counts as added.
const EditCase kEdits[] = {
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
       // After the erase, b[0] is the old question 2, so the changed answer is expected as 2->1 in
       // field 2.
       b.erase(b.begin());
       b[0][2] = "z";
     },
     {1}, {}, {"2->1:2,"}, {"3->2", "4->3"}},
    {"a repeated question is matched in order",
     [](Bank& b) { b.push_back(b[0]); }, {}, {5}, {}, {}},
};

TEST(CompareDatabases, FindsEachKindOfEdit) {
  for (const EditCase& c : kEdits) {
    SCOPED_TRACE(c.why);
    Bank before = MakeBank(4);
    Bank after = before;
    c.edit(after);
    DatabaseDiff diff = CompareDatabases(Records(before), Records(after));
    std::vector<std::size_t> removed, added;
    for (std::size_t index : diff.removed) removed.push_back(index + 1);
    for (std::size_t index : diff.added) added.push_back(index + 1);
    std::vector<std::string> changed, renumbered;
    for (const ChangedQuestion& change : diff.changed) changed.push_back(Describe(change));
    for (const RenumberedQuestion& move : diff.renumbered) {
      renumbered.push_back(std::to_string(move.oldIndex + 1) + "->" + std::to_string(move.newIndex + 1));
    }
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(renumbered, c.renumbered);
    // A database whose questions merely changed places is not the same: one entry in any of the
    // four lists is enough.
    EXPECT_EQ(diff.Same(), c.removed.empty() && c.added.empty() && c.changed.empty() &&
                               c.renumbered.empty());
  }
}

TEST(DiffProgram, ReportsThreeEditsInAFewLines) {
  ScratchFolder folder;
  Bank before = MakeBank(30);
  Bank after = before;
  // The new question becomes number 3 and pushes Q3 and later down by one. Index 20 then holds
  // Q20, and erasing it brings Q21 onwards back to their old numbers. Index 10 holds Q10, now
  // number 11. That leaves Q3 to Q9 and Q11 to Q19 renumbered, 7 + 9 = 16, with the changed Q10
  // splitting the range in two.
  after.insert(after.begin() + 2, {"Who hit 755?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"});
  after.erase(after.begin() + 20);
  after[10][3] = "Montr\x82" "al";
  folder.Write("OLDDATA", Image(before));
  folder.Write("TOVRANE.DAT", Image(after));
  CommandResult run = RunTovdump({"--diff", "OLDDATA", "TOVRANE.DAT"}, folder.Path());
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_EQ(run.output,
            "OLDDATA -> TOVRANE.DAT: 30 questions -> 30 questions\n"
            "removed: question 20: \"Q20\"\n"
            "added: question 3: \"Who hit 755?\"\n"
            "changed: question 11 (was 10): \"Q10\"\n"
            "  answer 2: \"b\" -> \"Montréal\"\n"
            "renumbered: questions 3 to 9 are now 4 to 10\n"
            "renumbered: questions 11 to 19 are now 12 to 20\n"
            "1 removed, 1 added, 1 changed, 16 renumbered\n");
  CommandResult json = RunTovdump({"--diff", "--json", "OLDDATA", "TOVRANE.DAT"}, folder.Path());
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.output.find("\"changed\": [\n  {\"number\": 11, \"old_number\": 10, \"question\": "
                             "[\"Q10\", \"\"], \"fields\": [{\"field\": \"answer 2\", \"old\": "
                             "\"b\", \"new\": \"Montr\\u0082al\"}]}\n],"),
            std::string::npos)
      << json.output;
  // The text report joins neighbouring moves into a range; the JSON has an entry for this single
  // question.
  EXPECT_NE(json.output.find("{\"old_number\": 3, \"number\": 4}"), std::string::npos);
}

TEST(DiffProgram, StatusesAreThoseOfDiff) {
  ScratchFolder folder;
  folder.Write("A", Image(MakeBank(3)));
  folder.Write("B", Image(MakeBank(3)));
  // 700 bytes are two whole records of 327, 654 bytes, and 46 bytes of a third, which gives the
  // offset and the count in the complaint.
  folder.Write("PART", Image(MakeBank(3)).substr(0, 700));
  CommandResult same = RunTovdump({"--diff", "A", "B"}, folder.Path());
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.output,
            "A -> B: 3 questions -> 3 questions\nthe same questions, in the same order\n");
  // An unsound database gives status 2, not the 1 of a difference, and leaves standard output
  // empty so that no partial report can be mistaken for a result.
  CommandResult trouble = RunTovdump({"--diff", "A", "PART"}, folder.Path());
  EXPECT_EQ(trouble.status, 2);
  EXPECT_EQ(trouble.output, "");
  EXPECT_EQ(trouble.errors,
            "tovdump: PART: offset 654: the last 46 bytes make no whole record (records are 327 "
            "bytes)\n"
            "tovdump: PART: is not a sound database, so it cannot be compared (see tovdump "
            "--check)\n");
  EXPECT_EQ(RunTovdump({"--diff", "A", "MISSING"}, folder.Path()).status, 2);
  // A file name of "-" reads the database from standard input. RunTovdump passes no input, so the
  // command is built here directly.
  CommandResult piped =
      RunCommand({TOVDUMP_BINARY, "--diff", "A", "-"}, folder.Path(), Image(MakeBank(2)));
  EXPECT_EQ(piped.status, 1);
  EXPECT_NE(piped.output.find("A -> standard input: 3 questions -> 2 questions"),
            std::string::npos);
}

}  // namespace
