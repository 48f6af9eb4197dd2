// SPDX-License-Identifier: MIT
#include "files/database_rotation.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/base/error_numbers.h"
#include "support/faulty_file_system.h"
#include "support/run_end.h"
#include "support/scratch_folder.h"
#include "support/unfinished_mark_probe.h"

namespace {

using Content = std::optional<std::string>;  // nullopt: the file is missing

// Missing and Empty are different outcomes: Put makes no file for the first and a file of zero
// bytes for the second, and Get tells them apart again. A comparison can therefore show whether a
// file was deleted or only emptied.
const Content Missing = std::nullopt;
const Content Empty = std::string();
// Nine bytes follow the 0x1A, yet the table expects this file to be treated as one that holds no
// data: the first byte decides, not the size.
const Content MarkerFirst = std::string(
    "\x1A"
    "old bytes");
// The length is given because the second byte is zero, where a plain C string would end after one
// byte: 2 + 24 text bytes = 26. The literal is split because the "a" that follows would otherwise
// be read as another hex digit of \x00. Change the text and the number must change with it.
const Content Database = std::string(
    "\x01\x00"
    "a database of one record",
    26);
// As long as Database but with other text, so a row can tell which of the two files ended up as
// OLDDATA.
const Content Previous = std::string(
    "\x01\x00"
    "the database before that",
    26);

void Put(const ScratchFolder& folder, const char* name, const Content& content) {
  if (content) folder.Write(name, *content);
}

Content Get(const ScratchFolder& folder, const char* name) {
  // Existence is asked first, so that a deleted file comes back as nullopt and is not taken for an
  // empty one.
  if (!folder.Exists(name)) return Missing;
  return folder.Read(name);
}

// How a file is marked before the rotation, in either form of the mark.
enum class Mark {
  None,
  Killed,        // a run ended without a word: no end recorded
  Ended,         // a run that stopped under its own control, the file as it left it
  CopiedOver,    // as Ended, then the file rewritten in place as cp does
  MarkerKilled,  // the same three in the marker beside it
  MarkerEnded,
  MarkerCopiedOver,
  StrayMarker,        // a marker that names a file no longer there, with its end
  StrayKilledMarker,  // the same without an end: a run killed, its file replaced
};

// Its text differs from Database, so a row that expects Restored in OLDDATA proves that the bytes
// written after the mark were the ones renamed. The length is 2 + 25 = 27.
const Content Restored = std::string(
    "\x01\x00"
    "a database put back by cp",
    27);

// The file rewritten in place, as cp over it does: the same file, its
// attributes kept, new bytes and a later time of change.
void CopyOver(const ScratchFolder& folder, const char* name) {
  folder.Write(name, *Restored);
  struct stat st {};
  ASSERT_EQ(::stat(folder.PathOf(name).c_str(), &st), 0);
  // The access time is kept and the modification time moves one second on. The rewrite follows the
  // planting of the mark at once, and without this step both could fall within the same tick of
  // the file system's clock.
  timespec later[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.PathOf(name).c_str(), later, 0), 0);
}

// Call it after Put, since all but the stray marks are planted on a file that is already there.
// Mark::None touches nothing, so it also suits a row whose file is missing.
void PutMark(const ScratchFolder& folder, const char* name, Mark mark) {
  std::string path = folder.PathOf(name);
  switch (mark) {
    case Mark::None:
      break;
    case Mark::Killed:
      PlantUnfinishedMark(path);
      break;
    case Mark::Ended:
      PlantEndedMark(path);
      break;
    case Mark::CopiedOver:
      PlantEndedMark(path);
      // The order matters: the end is recorded for the old bytes first, and only then is the file
      // changed, so that the record no longer fits what the file holds.
      CopyOver(folder, name);
      break;
    case Mark::MarkerKilled:
      // The flag says whether the marker records an end: false stands for a killed run, true for
      // one that stopped under its own control.
      PlantMarker(path, false);
      break;
    case Mark::MarkerEnded:
      PlantMarker(path, true);
      break;
    case Mark::MarkerCopiedOver:
      PlantMarker(path, true);
      CopyOver(folder, name);
      break;
    case Mark::StrayMarker:
    case Mark::StrayKilledMarker:
      folder.Write("GONE", "x");
      // GONE exists only while the marker is made and is deleted right after, which leaves a
      // marker whose file cannot be found. The comparison gives true, with an end, for StrayMarker
      // and false for StrayKilledMarker.
      PlantMarker(folder.PathOf("GONE"), mark == Mark::StrayMarker);
      ::unlink(folder.PathOf("GONE").c_str());
      break;
  }
}

// Rows fill the fields by position. Five values describe two unmarked files; a sixth marks the
// database. A row that expects a file kept aside must write out Mark::None for OLDDATA to reach
// the last field.
struct RotationRow {
  const char* why;
  Content databaseBefore, previousBefore;
  Content databaseAfter, previousAfter;
  Mark databaseMark = Mark::None, previousMark = Mark::None;
  // Left out, it still checks something: the row then demands that no TOVRANE.U01 was made.
  Content keptAside = Missing;  // TOVRANE.U01 after the rotation
};

TEST(RotatePreviousDatabase, LeavesTheFilesAsTheOutcomeTableSays) {
  // clang-format off
  const RotationRow rows[] = {
      {"no database: nothing else is looked at", Missing, Previous, Missing, Previous},
      {"no database and no previous one", Missing, Missing, Missing, Missing},
      {"an empty database is deleted", Empty, Previous, Missing, Previous},
      {"a database that starts with 0x1A holds no data", MarkerFirst, Empty, Missing, Empty},
      {"a database and no previous one", Database, Missing, Missing, Database},
      {"an empty previous database", Database, Empty, Missing, Database},
      {"a previous database that starts with 0x1A", Database, MarkerFirst, Missing, Database},
      {"a previous database that holds data is deleted", Database, Previous, Missing, Database},
      {"an unfinished database goes; the last whole one stays", Database, Previous, Missing,
       Previous, Mark::Ended},
      {"an unfinished database and no previous one", Database, Missing, Missing, Missing,
       Mark::Ended},
      {"a marked previous database goes as any previous one does", Database, Previous,
       Missing, Database, Mark::None, Mark::Ended},
      {"a database copied over unfinished records is a database", Database, Previous, Missing,
       Restored, Mark::CopiedOver},
      {"records whose run was killed are kept aside, OLDDATA stays", Database, Previous,
       Missing, Previous, Mark::Killed, Mark::None, Database},
      {"an empty file whose run was killed goes", Empty, Previous, Missing, Previous,
       Mark::Killed},
      {"the marker: an unfinished database goes", Database, Previous, Missing, Previous,
       Mark::MarkerEnded},
      {"the marker: a database copied over is a database", Database, Previous, Missing,
       Restored, Mark::MarkerCopiedOver},
      {"the marker: a killed run's records are kept aside", Database, Previous, Missing,
       Previous, Mark::MarkerKilled, Mark::None, Database},
      {"a marker that names another file, with an end, marks none", Database, Previous,
       Missing, Database, Mark::StrayMarker},
      {"without an end it cannot tell: the database is kept aside", Database, Previous,
       Missing, Previous, Mark::StrayKilledMarker, Mark::None, Database},
  };
  // clang-format on
  for (const RotationRow& row : rows) {
    SCOPED_TRACE(row.why);
    ScratchFolder folder;
    // The rotation is given bare names, which resolve against the current directory. Being
    // declared after the folder, this object is destroyed before it.
    CurrentDirectory inside(folder.Path());
    Put(folder, "TOVRANE.DAT", row.databaseBefore);
    Put(folder, "OLDDATA", row.previousBefore);
    PutMark(folder, "TOVRANE.DAT", row.databaseMark);
    PutMark(folder, "OLDDATA", row.previousMark);
    RunEnd end = RunStep([] { RotatePreviousDatabase("TOVRANE.DAT", "OLDDATA"); });
    // -1 is what a step that ended without an error reports.
    EXPECT_EQ(end.errorNumber, -1);
    EXPECT_EQ(Get(folder, "TOVRANE.DAT"), row.databaseAfter);
    EXPECT_EQ(Get(folder, "OLDDATA"), row.previousAfter);
    EXPECT_EQ(Get(folder, "TOVRANE.U01"), row.keptAside);
    EXPECT_FALSE(folder.Exists(".tovcomp-unfinished")) << "no marker outlives the rotation";
    // A mark set as an attribute travels with its file through a rename, so the rotation has to
    // take it off whatever it renames. Otherwise sound data in OLDDATA would still carry the sign
    // of an unfinished run.
    for (const char* name : {"OLDDATA", "TOVRANE.U01"}) {
      if (folder.Exists(name)) {
        EXPECT_FALSE(CarriesUnfinishedMark(folder.PathOf(name))) << name;
      }
    }
  }
}

// Each run killed in turn leaves its records in the next free name; none is
// ever replaced, and with all of them taken the run stops before anything
// changes.
TEST(RotatePreviousDatabase, KeepsEveryKilledRunsRecordsAsideAndStopsWhenNoNameIsLeft) {
  ScratchFolder folder;
  CurrentDirectory inside(folder.Path());
  Put(folder, "OLDDATA", Previous);
  for (int k = 1; k <= 99; ++k) {
    // The number has two digits, so k = 7 gives TOVRANE.U07 and k = 42 gives TOVRANE.U42; 99 is
    // the last name.
    std::string aside = "TOVRANE.U" + std::string(k < 10 ? "0" : "") + std::to_string(k);
    folder.Write("TOVRANE.DAT", "killed run " + std::to_string(k));
    PlantUnfinishedMark(folder.PathOf("TOVRANE.DAT"));
    RunEnd end = RunStep([] { RotatePreviousDatabase("TOVRANE.DAT", "OLDDATA"); });
    // These are ASSERTs because each round relies on the names before it being taken; after one
    // failure the later rounds would mean nothing.
    ASSERT_EQ(end.errorNumber, -1) << aside;
    ASSERT_EQ(Get(folder, aside.c_str()), "killed run " + std::to_string(k));
  }
  // The hundredth killed run finds U01 to U99 all in use.
  folder.Write("TOVRANE.DAT", *Database);
  PlantUnfinishedMark(folder.PathOf("TOVRANE.DAT"));
  RunEnd end = RunStep([] { RotatePreviousDatabase("TOVRANE.DAT", "OLDDATA"); });
  EXPECT_EQ(end.errorNumber, FileAlreadyExists);
  EXPECT_EQ(Get(folder, "TOVRANE.DAT"), Database);
  // The mark must survive the refusal too, or the next run would take these records for a whole
  // database and rotate them over OLDDATA.
  EXPECT_TRUE(CarriesUnfinishedMark(folder.PathOf("TOVRANE.DAT")));
  EXPECT_EQ(Get(folder, "OLDDATA"), Previous);
  // The loop looked only at the newest name each time; this shows that the first one was not
  // reused later.
  EXPECT_EQ(Get(folder, "TOVRANE.U01"), std::string("killed run 1"));
}

TEST(ProbeFile, CreatesAndRemovesAMissingFileAndNeverChangesOneThatHoldsData) {
  ScratchFolder folder;
  CurrentDirectory inside(folder.Path());
  int opens = 0;
  RunEnd end = RunStep([&] {
    // With 0 for both the call's turn and its error, the double serves here only to count the
    // opens.
    FaultyFileSystem counting({FaultyCall::Open, 0, 0});
    EXPECT_EQ(ProbeFile("TOVRANE.DAT"), Probed::Gone);
    // Taken before the second probe, so the count covers the missing file alone.
    opens = FaultyFileSystem::Calls(FaultyCall::Open);
    EXPECT_FALSE(folder.Exists("TOVRANE.DAT"));
    folder.Write("TOVRANE.DAT", *Database);
    EXPECT_EQ(ProbeFile("TOVRANE.DAT"), Probed::HoldsData);
  });
  EXPECT_EQ(end.errorNumber, -1);
  EXPECT_EQ(opens, 3) << "the open that finds it missing, the one that creates it, and the "
                         "text reader's";
  EXPECT_EQ(Get(folder, "TOVRANE.DAT"), Database);
}

TEST(RotatePreviousDatabase, ADirectoryInEitherPlaceStopsTheRunUnchanged) {
  for (const char* directory : {"TOVRANE.DAT", "OLDDATA"}) {
    ScratchFolder folder;
    CurrentDirectory inside(folder.Path());
    // Without a database the rotation looks at nothing else, so the directory named OLDDATA would
    // never be reached.
    if (std::string(directory) == "OLDDATA") Put(folder, "TOVRANE.DAT", Database);
    ::mkdir(folder.PathOf(directory).c_str(), 0755);
    RunEnd end = RunStep([] { RotatePreviousDatabase("TOVRANE.DAT", "OLDDATA"); });
    EXPECT_EQ(end.errorNumber, PathFileAccessError) << directory;
    struct stat st {};
    EXPECT_EQ(::stat(folder.PathOf(directory).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << directory;
    if (std::string(directory) == "OLDDATA") {
      // The refusal has to come before the rename, with the database still under its own name.
      EXPECT_EQ(Get(folder, "TOVRANE.DAT"), Database);
    }
  }
}

// Opening a pipe for reading normally waits until a writer comes, and none does here: a rotation
// that did so would hang this test, not fail it.
TEST(RotatePreviousDatabase, APipeInTheDatabasesPlaceIsRefusedNotReadForever) {
  ScratchFolder folder;
  CurrentDirectory inside(folder.Path());
  ASSERT_EQ(::mkfifo(folder.PathOf("TOVRANE.DAT").c_str(), 0644), 0);
  RunEnd end = RunStep([] { RotatePreviousDatabase("TOVRANE.DAT", "OLDDATA"); });
  EXPECT_EQ(end.errorNumber, PathFileAccessError);
}

// The rows of the failure table that only a double can produce here.
TEST(RotatePreviousDatabase, DeleteAndRenameFailuresEndTheRunWithTheirMessages) {
  // The number depends on the call as well as on the system's error: EACCES ends as
  // IllegalFunctionCall from a rename but as PathFileAccessError from a delete.
  struct Failure {
    const char* why;
    FaultyCall call;
    // Counted from 1 among calls of that kind. A probe of a file that holds data opens it twice,
    // so open 3 is the first one made for OLDDATA.
    int nth;
    int error;
    int number;
    // The delete of OLDDATA comes before the rename. A failed rename therefore leaves OLDDATA
    // missing and the database under its old name, while a failure at or before the delete leaves
    // both files as they were.
    Content databaseAfter, previousAfter;
    // clang-format off
  } failures[] = {
      {"the new name exists", FaultyCall::Rename, 1, EEXIST, FileAlreadyExists, Database, Missing},
      {"the new name is a folder with files in it", FaultyCall::Rename, 1, ENOTEMPTY,
       FileAlreadyExists, Database, Missing},
      {"the old name is gone", FaultyCall::Rename, 1, ENOENT, FileNotFound, Database, Missing},
      {"any other rename refusal", FaultyCall::Rename, 1, EACCES, IllegalFunctionCall, Database,
       Missing},
      {"a rename across devices", FaultyCall::Rename, 1, EXDEV, IllegalFunctionCall, Database,
       Missing},
      {"the deletion is denied", FaultyCall::Unlink, 1, EACCES, PathFileAccessError, Database,
       Previous},
      {"the deletion is not permitted", FaultyCall::Unlink, 1, EPERM, PathFileAccessError,
       Database, Previous},
      {"the file is gone at the delete", FaultyCall::Unlink, 1, ENOENT, FileNotFound, Database,
       Previous},
      {"a write-protected medium", FaultyCall::Unlink, 1, EROFS, PermissionDenied, Database,
       Previous},
      {"a sharing conflict at the probe", FaultyCall::Open, 1, ETXTBSY, PermissionDenied,
       Database, Previous},
      {"no further file at the second probe", FaultyCall::Open, 3, EMFILE, TooManyFiles, Database,
       Previous},
      {"a device error reading the probe", FaultyCall::Read, 1, EIO, DeviceIoError, Database,
       Previous},
      {"a device error looking for the unfinished mark", FaultyCall::GetAttribute, 1, EIO,
       DeviceIoError, Database, Previous},
  };
  // clang-format on
  for (const Failure& f : failures) {
    ScratchFolder folder;
    CurrentDirectory inside(folder.Path());
    Put(folder, "TOVRANE.DAT", Database);
    Put(folder, "OLDDATA", Previous);
    // Installed once both files are in place, so that the turn is counted over the rotation's own
    // calls.
    FaultyFileSystem faulty({f.call, f.nth, f.error});
    RunEnd end = RunStep([] { RotatePreviousDatabase("TOVRANE.DAT", "OLDDATA"); });
    EXPECT_EQ(end.errorNumber, f.number) << f.why;
    EXPECT_EQ(Get(folder, "TOVRANE.DAT"), f.databaseAfter) << f.why;
    EXPECT_EQ(Get(folder, "OLDDATA"), f.previousAfter) << f.why;
  }
}

}  // namespace
