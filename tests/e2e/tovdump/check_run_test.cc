// SPDX-License-Identifier: MIT
// tovdump --check as the operator runs it: the faults on standard output, the
// verdict in the exit status.
#include <gtest/gtest.h>

#include <string>

#include "support/dump_test_support.h"
#include "support/unfinished_mark_probe.h"

namespace {

// Numbers the records 1 to 3 in order, which a sound database needs. At 327 bytes each they make
// 981 bytes, so the first 700 hold two whole records (654 bytes) and 46 bytes of the third.
std::string ThreeRecords() {
  return MakeRecord(1, {"Q1"}) + MakeRecord(2, {"Q2"}) + MakeRecord(3, {"Q3"});
}

// The mark stands last and has a default, so that a row about plain bytes can leave it out. Rows
// with the same bytes and different marks show what the mark alone does to the verdict.
struct ExitCase {
  const char* why;
  std::string database;
  int status;
  std::string output;
  // How a run that did not finish left its mark on the database.
  enum Mark { None, Ended, Killed, InMarker, KilledInMarker, CopiedOver } mark = None;
};

// The database must be in the folder before this is called, as the copied-over case reads it back.
// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// mark is added.
void PutMark(const ScratchFolder& folder, ExitCase::Mark mark) {
  std::string path = folder.PathOf("DB");
  switch (mark) {
    case ExitCase::None:
      break;
    case ExitCase::Ended:
      PlantEndedMark(path);
      break;
    case ExitCase::Killed:
      PlantUnfinishedMark(path);
      break;
    case ExitCase::InMarker:
      PlantMarker(path, true);
      break;
    case ExitCase::KilledInMarker:
      PlantMarker(path, false);
      break;
    case ExitCase::CopiedOver:
      // cp over it: the same file, its mark kept, other bytes.
      PlantEndedMark(path);
      // This must follow the planting: the mark is then older than the bytes, which grow from
      // three records to four. Written first, they would be the marked bytes, and the case would
      // be the same as Ended.
      folder.Write("DB", folder.Read("DB") + MakeRecord(4, {"Q4"}));
      break;
  }
}

TEST(CheckDatabase, TheProgramReportsOnStandardOutputAndByItsStatus) {
  // Each record's number is held against its own place, not against its neighbour's, so one swap
  // makes two faults, at offsets 0 and 327.
  std::string reordered = MakeRecord(2, {}) + MakeRecord(1, {});
  // Status 1 covers faults and an unfinished run alike; the text tells them apart. A marked
  // database with whole records gives no count of faults, and a cut tail counts as a fault but not
  // as a record.
  const ExitCase cases[] = {
      {"sound", ThreeRecords(), 0, "DB: 3 records: sound\n"},
      {"empty", "", 0, "DB: 0 records: sound\n"},
      {"reordered", reordered, 1,
       "DB: offset 0: record 1 has number 2, expected 1\n"
       "DB: offset 327: record 2 has number 1, expected 2\n"
       "DB: 2 records, 2 faults\n"},
      {"cut short", ThreeRecords().substr(0, 700), 1,
       "DB: offset 654: the last 46 bytes make no whole record (records are 327 bytes)\n"
       "DB: 2 records, 1 fault\n"},
      {"whole, from a run that did not finish", ThreeRecords(), 1,
       "DB: written by a run that did not finish: 3 records\n", ExitCase::Ended},
      {"cut short by a run that did not finish", ThreeRecords().substr(0, 700), 1,
       "DB: offset 654: the last 46 bytes make no whole record (records are 327 bytes)\n"
       "DB: written by a run that did not finish: 2 records, 1 fault\n",
       ExitCase::Ended},
      {"from a run that was killed: no end to tell by", ThreeRecords(), 1,
       "DB: written by a run that did not finish, unless copied over since: 3 records\n",
       ExitCase::Killed},
      {"the marker beside it says the same", ThreeRecords(), 1,
       "DB: written by a run that did not finish: 3 records\n", ExitCase::InMarker},
      {"the marker of a killed run", ThreeRecords(), 1,
       "DB: written by a run that did not finish, unless copied over since: 3 records\n",
       ExitCase::KilledInMarker},
      {"a database copied over a stopped run's records", ThreeRecords(), 0,
       "DB: 4 records: sound\n", ExitCase::CopiedOver},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("DB", c.database);
    PutMark(folder, c.mark);
    CommandResult run = RunTovdump({"--check", "DB"}, folder.Path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, c.output);
    // Holds for the faulty rows too: a fault found is the result of the check, so it belongs on
    // standard output.
    EXPECT_EQ(run.errors, "");
  }
}

TEST(CheckDatabase, AFileThatCannotBeReadIsNamedOnStandardError) {
  ScratchFolder folder;
  CommandResult run = RunTovdump({"--check", "MISSING.DAT"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "");
  // The status is 1, as for a database with faults, so a caller tells the two apart by the stream
  // that holds the text.
  EXPECT_EQ(run.errors, "tovdump: MISSING.DAT: No such file or directory\n");
}

}  // namespace
