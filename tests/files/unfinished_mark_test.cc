// SPDX-License-Identifier: MIT
#include "files/unfinished_mark.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/base/error_numbers.h"
#include "support/faulty_file_system.h"
#include "support/run_end.h"
#include "support/scratch_folder.h"
#include "support/unfinished_mark_probe.h"

// How a failed comparison shows a mark.
void PrintTo(const FoundMark& found, std::ostream* out) {
  *out << "reading " << static_cast<int>(found.reading) << ", form "
       << static_cast<int>(found.form);
}

namespace {

// The database of the current folder.
constexpr MarkPlace Here{.folder = ".", .namedAsDatabase = true};

class UnfinishedMarkTest : public testing::Test {
 protected:
  // The order matters: inside_ is built from folder_.Path(), so folder_ must come first.
  // Destruction runs the other way, with database_ going before the folder.
  ScratchFolder folder_;
  CurrentDirectory inside_{folder_.Path()};
  OpenFile database_;

  void SetUp() override {
    folder_.Write("TOVRANE.DAT", "");
    database_ = OpenFile(static_cast<int>(OpenExistingFileForReadWrite("TOVRANE.DAT").value));
    ASSERT_TRUE(database_.IsOpen());
  }
  std::string Path() const { return folder_.PathOf("TOVRANE.DAT"); }
  FoundMark Look() const {
    FoundMark found;
    EXPECT_EQ(LookForUnfinishedMark(database_.Descriptor(), Here, found), 0);
    return found;
  }
  void WriteRecords(const std::string& bytes) const {
    ASSERT_EQ(WriteFileBlock(database_.Descriptor(), bytes.data(), bytes.size()).value,
              static_cast<long>(bytes.size()));
  }
  // "ended LENGTH SECONDS NANOSECONDS" of the database as it is now.
  std::string EndedNow() const {
    struct stat st {};
    EXPECT_EQ(::stat(Path().c_str(), &st), 0);
    return "ended " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + " " +
           std::to_string(st.st_mtim.tv_nsec);
  }
  std::string NamingLine() const {
    struct stat st {};
    EXPECT_EQ(::stat(Path().c_str(), &st), 0);
    return "TOVRANE.DAT device " + std::to_string(st.st_dev) + " inode " +
           std::to_string(st.st_ino) + "\n";
  }
};

constexpr FoundMark Unmarked{MarkReading::Unmarked, MarkForm::None};

// The attribute's life in a run: no end while the records are written, the
// file as the run left it once it records the end, a file changed since
// taken for data, and none once the run has finished.
TEST_F(UnfinishedMarkTest, TheAttributeRecordsTheFileAsTheRunLeftIt) {
  RunEnd end = RunStep([&] {
    EXPECT_EQ(Look(), Unmarked);
    UnfinishedMark mark = UnfinishedMark::Set(database_.Descriptor(), CallSite::Here());
    EXPECT_EQ(mark.Form(), MarkForm::Attribute);
    EXPECT_EQ(UnfinishedMarkValue(Path()), "");
    EXPECT_FALSE(folder_.Exists(".tovcomp-unfinished")) << "nothing new in the folder";
    EXPECT_EQ(Look(), (FoundMark{MarkReading::EndUnknown, MarkForm::Attribute}));
    WriteRecords(std::string(327, 'r'));
    mark.RecordEnd();
    EXPECT_EQ(UnfinishedMarkValue(Path()), EndedNow());
    EXPECT_EQ(Look(), (FoundMark{MarkReading::Unfinished, MarkForm::Attribute}));
    WriteRecords(std::string(327, 'c'));  // as cp over it writes: the same file, longer
    EXPECT_EQ(Look(), (FoundMark{MarkReading::Changed, MarkForm::Attribute}));
    ClearUnfinishedMark(database_.Descriptor(), MarkForm::Attribute, CallSite::Here());
    EXPECT_FALSE(CarriesUnfinishedMark(Path()));
    ClearUnfinishedMark(database_.Descriptor(), MarkForm::Attribute, CallSite::Here());
  });
  EXPECT_EQ(end.errorNumber, -1);
}

TEST_F(UnfinishedMarkTest, AFinishedRunTakesItOffAndAMarkThatGoesRecordsTheEnd) {
  RunEnd end = RunStep([&] {
    {
      UnfinishedMark mark = UnfinishedMark::Set(database_.Descriptor(), CallSite::Here());
      mark.Clear(CallSite::Here());
    }
    EXPECT_FALSE(CarriesUnfinishedMark(Path())) << "nor put back by its owner";
    {
      UnfinishedMark mark = UnfinishedMark::Set(database_.Descriptor(), CallSite::Here());
      WriteRecords(std::string(327, 'r'));
    }
    EXPECT_EQ(UnfinishedMarkValue(Path()), EndedNow());
  });
  EXPECT_EQ(end.errorNumber, -1);
}

// Where the file takes no attribute, the marker beside it, golden bytes:
// the file by device and inode, then the end once it is recorded.
TEST_F(UnfinishedMarkTest, WithoutAttributesTheMarkerNamesTheFileAndItsEnd) {
  RunEnd end = RunStep([&] {
    FaultyFileSystem faulty({.call = FaultyCall::Count, .withoutAttributes = true});
    UnfinishedMark mark = UnfinishedMark::Set(database_.Descriptor(), CallSite::Here());
    EXPECT_EQ(mark.Form(), MarkForm::Marker);
    EXPECT_EQ(FaultyFileSystem::Calls(FaultyCall::Sync), 2) << "the marker, then its folder";
    EXPECT_EQ(folder_.Read(".tovcomp-unfinished"), NamingLine());
    EXPECT_EQ(UnfinishedMarkValue(Path()), "");
    EXPECT_EQ(Look(), (FoundMark{MarkReading::EndUnknown, MarkForm::Marker}));
    WriteRecords(std::string(2 * 327, 'r'));
    mark.RecordEnd();
    EXPECT_EQ(folder_.Read(".tovcomp-unfinished"), NamingLine() + EndedNow() + "\n");
    EXPECT_EQ(Look(), (FoundMark{MarkReading::Unfinished, MarkForm::Marker}));
    WriteRecords(std::string(327, 'c'));
    EXPECT_EQ(Look(), (FoundMark{MarkReading::Changed, MarkForm::Marker}));
    ClearUnfinishedMark(database_.Descriptor(), MarkForm::Marker, CallSite::Here());
    EXPECT_FALSE(folder_.Exists(".tovcomp-unfinished"));
  });
  EXPECT_EQ(end.errorNumber, -1);
}

// A marker marks only the file it names, and only with an end it holds whole.
TEST_F(UnfinishedMarkTest, AMarkerIsReadOnlyForTheFileItNamesAndOnlyWhole) {
  struct Row {
    const char* why;
    std::string marker;  // NAMING stands for the database's naming line
    FoundMark found;
  } rows[] = {
      {"no end", "NAMING", {MarkReading::EndUnknown, MarkForm::Marker}},
      {"a naming line cut short", "TOVRANE.DAT dev", Unmarked},
      {"an empty marker", "", Unmarked},
      {"an end cut short", "NAMINGended 0 1", {MarkReading::EndUnknown, MarkForm::Marker}},
      {"an end not as the run writes it",
       "NAMINGover\n",
       {MarkReading::EndUnknown, MarkForm::Marker}},
      {"an end of another length",
       "NAMINGended 327 1 1\n",
       {MarkReading::Changed, MarkForm::Marker}},
      {"another inode, the very length and time",
       "TOVRANE.DAT device 1 inode 1\nENDED\n",
       {MarkReading::Unfinished, MarkForm::Marker}},
      {"another inode, another length", "TOVRANE.DAT device 1 inode 1\nended 327 1 1\n", Unmarked},
      {"another inode and no end: TOVRANE.DAT is kept, whichever file it is",
       "TOVRANE.DAT device 1 inode 1\n",
       {MarkReading::EndUnknown, MarkForm::Marker}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    std::string bytes = row.marker;
    if (bytes.starts_with("NAMING")) bytes = NamingLine() + bytes.substr(6);
    if (std::size_t at = bytes.find("ENDED"); at != std::string::npos) {
      bytes.replace(at, 5, EndedNow());
    }
    folder_.Write(".tovcomp-unfinished", bytes);
    EXPECT_EQ(Look(), row.found);
  }
  folder_.Write(".tovcomp-unfinished", "TOVRANE.DAT device 1 inode 1\n");
  FoundMark found;
  EXPECT_EQ(LookForUnfinishedMark(database_.Descriptor(), {.folder = "."}, found), 0);
  EXPECT_EQ(found, Unmarked) << "a file of another name, another inode, no end";
  folder_.Write(".tovcomp-unfinished", "TOVRANE.DAT device 1 inode 1\n" + EndedNow() + "\n");
  EXPECT_EQ(LookForUnfinishedMark(database_.Descriptor(), {.folder = "."}, found), 0);
  EXPECT_EQ(found, Unmarked) << "another name and inode: the same length and time are not enough";
  folder_.Write(".tovcomp-unfinished", NamingLine());
  EXPECT_EQ(LookForUnfinishedMark(database_.Descriptor(), MarkPlace{}, found), 0);
  EXPECT_EQ(found, Unmarked) << "no folder, no marker";
  RunEnd end = RunStep([] { DeleteUnfinishedMarker(CallSite::Here()); });
  EXPECT_EQ(end.errorNumber, -1);
  EXPECT_FALSE(folder_.Exists(".tovcomp-unfinished"));
}

// A named pipe in the marker's place is no marker and keeps no look
// waiting; a symbolic link there goes as a marker does, never what it names.
TEST_F(UnfinishedMarkTest, APipeOrALinkInTheMarkersPlaceIsNoMarker) {
  ASSERT_EQ(::mkfifo(".tovcomp-unfinished", 0644), 0);
  EXPECT_EQ(Look(), Unmarked);
  ::unlink(".tovcomp-unfinished");
  folder_.Write("NAMED", NamingLine());
  ASSERT_EQ(::symlink("NAMED", ".tovcomp-unfinished"), 0);
  ASSERT_EQ(::symlink("nowhere", ".tovcomp-unfinished.2"), 0);
  RunEnd end = RunStep([] { DeleteUnfinishedMarker(CallSite::Here()); });
  EXPECT_EQ(end.errorNumber, -1);
  EXPECT_FALSE(folder_.Exists(".tovcomp-unfinished"));
  EXPECT_EQ(folder_.Read("NAMED"), NamingLine());
  ASSERT_EQ(::rename(".tovcomp-unfinished.2", ".tovcomp-unfinished"), 0);
  end = RunStep([] { DeleteUnfinishedMarker(CallSite::Here()); });
  EXPECT_EQ(end.errorNumber, -1);
  std::error_code ignored;
  EXPECT_FALSE(std::filesystem::is_symlink(folder_.PathOf(".tovcomp-unfinished"), ignored))
      << "a link that points nowhere goes too";
}

// What each answer of the file system means: a file that cannot carry the
// attribute is marked by the marker; any other failure is the run's,
// numbered as a record write's.
TEST_F(UnfinishedMarkTest, AFileThatCannotCarryItGetsTheMarkerOtherFailuresEndTheRun) {
  struct Row {
    const char* why;
    Fault fault;
    int number;  // -1: no failure
  } rows[] = {
      {"no extended attributes on the file system", {FaultyCall::SetAttribute, 1, ENOTSUP}, -1},
      {"access bits that refuse the mark", {FaultyCall::SetAttribute, 1, EACCES}, -1},
      {"a file system that refuses user attributes", {FaultyCall::SetAttribute, 1, EPERM}, -1},
      {"no room for the mark", {FaultyCall::SetAttribute, 1, ENOSPC}, DiskFull},
      {"the quota is used up", {FaultyCall::SetAttribute, 1, EDQUOT}, DiskFull},
      {"a write fault at the mark", {FaultyCall::SetAttribute, 1, EIO}, DeviceFault},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    ::unlink(".tovcomp-unfinished");
    RunEnd end = RunStep([&] {
      FaultyFileSystem faulty(row.fault);
      UnfinishedMark mark = UnfinishedMark::Set(database_.Descriptor(), CallSite::Here());
      EXPECT_EQ(mark.Form(), MarkForm::Marker);
      EXPECT_TRUE(CarriesUnfinishedMark(Path()));
      mark.Clear(CallSite::Here());
    });
    EXPECT_EQ(end.errorNumber, row.number);
    EXPECT_FALSE(CarriesUnfinishedMark(Path()));
  }
}

TEST_F(UnfinishedMarkTest, FailuresOfTheMarkerAndOfTakingTheMarkOffEndTheRun) {
  struct Row {
    const char* why;
    Fault attributeless;  // on a file system without attributes
    int number;
  } rows[] = {
      {"no room for the marker's name", {FaultyCall::Open, 1, ENOSPC}, DiskFull},
      {"no room for its line", {FaultyCall::Write, 1, ENOSPC}, DiskFull},
      {"a write fault at its sync", {FaultyCall::Sync, 1, EIO}, DeviceFault},
      {"a write fault at its folder's sync", {FaultyCall::Sync, 2, EIO}, DeviceFault},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    RunEnd end = RunStep([&] {
      Fault fault = row.attributeless;
      fault.withoutAttributes = true;
      FaultyFileSystem faulty(fault);
      UnfinishedMark::Set(database_.Descriptor(), CallSite::Here());
    });
    EXPECT_EQ(end.errorNumber, row.number);
    ::unlink(".tovcomp-unfinished");
  }
  RunEnd end = RunStep([&] {
    UnfinishedMark mark = UnfinishedMark::Set(database_.Descriptor(), CallSite::Here());
    FaultyFileSystem faulty({FaultyCall::RemoveAttribute, 1, EROFS});
    mark.Clear(CallSite::Here());
  });
  EXPECT_EQ(end.errorNumber, PermissionDenied) << "a write-protected medium taking it off";
}

// An end that cannot be made durable is not recorded: the mark stays
// without one, which never costs a database.
TEST_F(UnfinishedMarkTest, AnEndThatCannotBeMadeDurableIsNotRecorded) {
  RunEnd end = RunStep([&] {
    UnfinishedMark mark = UnfinishedMark::Set(database_.Descriptor(), CallSite::Here());
    WriteRecords(std::string(327, 'r'));
    FaultyFileSystem faulty({FaultyCall::Sync, 1, EIO});
    mark.RecordEnd();
  });
  EXPECT_EQ(end.errorNumber, -1);
  EXPECT_EQ(UnfinishedMarkValue(Path()), "");
  EXPECT_EQ(Look(), (FoundMark{MarkReading::EndUnknown, MarkForm::Attribute}));
}

// A file that cannot carry the mark has none; a failure to look is told.
TEST_F(UnfinishedMarkTest, ALookWhereNoMarkCanBeFindsNoneAndAFailureIsTold) {
  {
    FaultyFileSystem faulty({FaultyCall::GetAttribute, 1, ENOTSUP});
    EXPECT_EQ(Look(), Unmarked);
  }
  FaultyFileSystem faulty({FaultyCall::GetAttribute, 1, EIO});
  FoundMark found;
  EXPECT_EQ(LookForUnfinishedMark(database_.Descriptor(), Here, found), EIO);
}

}  // namespace
