// SPDX-License-Identifier: MIT
// With F10 pending, no operation on the question files acts: each one makes
// the abort key's check on entry and stops there, before any call of the file
// system, so no byte is read or written and no file is opened, created,
// closed, deleted or renamed. Inside the rotation the same holds for each of
// its deletes and its rename: F10 pressed during the call before one of them
// stops the run at that step. (The database's close and the folder's sync
// belong to the end of a run, and make no check.)
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>

#include "files/database_rotation.h"
#include "files/file_names.h"
#include "files/question_database.h"
#include "files/question_folder.h"
#include "files/source_passes.h"
#include "files/text_reader.h"
#include "platform/base/abort_key.h"
#include "platform/base/run_stop.h"
#include "platform/system/file_system.h"
#include "support/scratch_folder.h"

namespace {

// The calls of the file system's table, as the double counts them.
enum class Call { Open, Read, Write, Seek, Close, Unlink, Rename, Sync, Mark, Kinds };
constexpr const char* CallNames[] = {"open",   "read",   "write", "seek", "close",
                                     "unlink", "rename", "sync",  "mark"};

// When F10 comes: just before the operation, or during the nth call of a
// kind inside it (as the keyboard watch's signal comes during a system call),
// after that call was made.
struct Press {
  Call during = Call::Kinds;  // Kinds: before the operation
  int nth = 0;
};

// The double over the system's calls: presses F10 at the chosen call and
// counts every call made after the press. Namespace scope because the call
// table holds plain functions.
struct PressState {
  Press press;
  std::array<int, static_cast<std::size_t>(Call::Kinds)> made{};
  bool pressed = false;
  std::array<int, static_cast<std::size_t>(Call::Kinds)> afterPress{};
};
PressState gPress;

void Count(Call call) {
  auto kind = static_cast<std::size_t>(call);
  if (gPress.pressed) ++gPress.afterPress[kind];
  ++gPress.made[kind];
}
void PressIfDue(Call call) {
  if (gPress.pressed || call != gPress.press.during) return;
  if (gPress.made[static_cast<std::size_t>(call)] != gPress.press.nth) return;
  gPress.pressed = RecordAbortKeyPress();
}

template <Call kind, typename Real, typename... Args>
auto Made(Real real, Args... args) {
  Count(kind);
  auto answer = real(args...);
  int saved = errno;
  PressIfDue(kind);
  errno = saved;
  return answer;
}

const FileSystemCalls PressingCalls{
    [](const char* n, int f, mode_t m) {
      return Made<Call::Open>(SystemFileCalls().open, n, f, m);
    },
    [](int fd, void* p, std::size_t c) {
      return Made<Call::Read>(SystemFileCalls().read, fd, p, c);
    },
    [](int fd, const void* p, std::size_t c) {
      return Made<Call::Write>(SystemFileCalls().write, fd, p, c);
    },
    [](int fd, off_t o, int w) { return Made<Call::Seek>(SystemFileCalls().lseek, fd, o, w); },
    [](int fd) { return Made<Call::Close>(SystemFileCalls().close, fd); },
    [](const char* n) { return Made<Call::Unlink>(SystemFileCalls().unlink, n); },
    [](const char* f, const char* t) {
      return Made<Call::Rename>(SystemFileCalls().renameNoreplace, f, t);
    },
    [](int fd) { return Made<Call::Sync>(SystemFileCalls().fsync, fd); },
    // The database's unfinished mark: set, looked for and removed.
    [](int fd, const char* n, const void* v, std::size_t c, int f) {
      return Made<Call::Mark>(SystemFileCalls().fsetxattr, fd, n, v, c, f);
    },
    [](int fd, const char* n, void* v, std::size_t c) {
      return Made<Call::Mark>(SystemFileCalls().fgetxattr, fd, n, v, c);
    },
    [](int fd, const char* n) { return Made<Call::Mark>(SystemFileCalls().fremovexattr, fd, n); },
    // Links and owners: only tovdump's outputs make them, never a run.
    [](int from, const char* f, int to, const char* t, int flags) {
      return SystemFileCalls().linkat(from, f, to, t, flags);
    },
    [](int fd, uid_t owner, gid_t group) { return SystemFileCalls().fchown(fd, owner, group); },
    // The steps of a file replaced whole: tovdump's -o alone.
    SystemFileCalls().mkostemp,
    SystemFileCalls().fchmod,
    SystemFileCalls().rename,
    SystemFileCalls().fstat,
    SystemFileCalls().stat,
    SystemFileCalls().realpath,
};

using Content = std::optional<std::string>;  // nullopt: the file is missing
const Content Missing = std::nullopt;
const Content Empty = std::string();
const Content Database = std::string(
    "\x01\x00"
    "a database of one record",
    26);
const Content Previous = std::string(
    "\x01\x00"
    "the database before that",
    26);
// Record 1 of the rows' record write: its number, then each text filled with
// blanks to its field's width (72, 72, 45, 45, 45, 45, 1).
const Content OneRecord = std::string("\x01\x00", 2) + "Q" + std::string(71, ' ') +
                          std::string(72, ' ') + "a" + std::string(44, ' ') + "b" +
                          std::string(44, ' ') + "c" + std::string(44, ' ') + "d" +
                          std::string(44, ' ') + "1";
const std::string Source =
    "Q1\r\n\r\na1\r\na2\r\na3\r\na4\r\n1\r\nQ2\r\n\r\nb1\r\nb2\r\nb3\r\nb4\r\n2\r\n";

// What the operations work on, made before F10 is pressed.
struct Held {
  std::optional<TextReader> source;  // a reader exists only once opened
  QuestionDatabase database;
  QuestionFolder folder;
  QuestionGroup group;
  std::string line;
};

struct AbortRow {
  const char* operation;
  Content databaseBefore, previousBefore;
  void (*prepare)(Held&);  // may be empty
  void (*act)(Held&);
  Press press;
  Content databaseAfter, previousAfter;
};

void OpenTheSource(Held& held) {
  held.source = OpenSourceFile();
}
// Its bytes in the buffer already, so that no read would make a check.
void FillTheSource(Held& held) {
  OpenTheSource(held);
  TextReaderAtEnd(*held.source);
}
void OpenTheDatabase(Held& held) {
  held.database = OpenQuestionDatabase();
}
void WriteRecord(Held& held, std::int32_t n) {
  QuestionRecord record;
  FillQuestionRecord(1, QuestionGroup{"Q", "", "a", "b", "c", "d", "1"}, record);
  WriteQuestionRecord(held.database, record, n);
}

// one row to an operation
// clang-format off
const AbortRow Rows[] = {
    // The source's reader, with its bytes already read where a row reads lines.
    {"open of a text file", Missing, Missing, nullptr,
     [](Held& h) { h.source = OpenTextReader(SourceFileName, 512); }, {}, Missing, Missing},
    {"open of the source", Missing, Missing, nullptr, OpenTheSource, {}, Missing, Missing},
    {"reopen of a text file: the old file is not closed either", Missing, Missing, OpenTheSource,
     [](Held& h) { ReopenTextReader(*h.source, SourceFileName); }, {}, Missing, Missing},
    {"reopen of the source for the compile pass", Missing, Missing, OpenTheSource,
     [](Held& h) { ReopenSourceFile(*h.source); }, {}, Missing, Missing},
    {"end test", Missing, Missing, FillTheSource, [](Held& h) { TextReaderAtEnd(*h.source); }, {},
     Missing, Missing},
    {"line read", Missing, Missing, FillTheSource,
     [](Held& h) { ReadTextLine(*h.source, h.line); }, {}, Missing, Missing},
    {"read of a line's start", Missing, Missing, FillTheSource,
     [](Held& h) { ReadTextLineStart(*h.source, h.line, 1); }, {}, Missing, Missing},
    {"line skip", Missing, Missing, FillTheSource, [](Held& h) { SkipTextLine(*h.source); }, {},
     Missing, Missing},
    {"read of a question's seven lines", Missing, Missing, FillTheSource,
     [](Held& h) { ReadQuestionGroup(*h.source, h.group); }, {}, Missing, Missing},
    {"count pass: no line is counted", Missing, Missing, FillTheSource,
     [](Held& h) {
       CountSourceLines(*h.source, [](std::int64_t) { ADD_FAILURE() << "a line was counted"; });
     },
     {}, Missing, Missing},
    {"close of a text file", Missing, Missing, OpenTheSource,
     [](Held& h) { CloseTextReader(*h.source); }, {}, Missing, Missing},

    // The probes and the rotation.
    {"probe of a missing file: it is not created", Missing, Missing, nullptr,
     [](Held&) { ProbeFile(DatabaseFileName); }, {}, Missing, Missing},
    {"probe of a file that holds data", Database, Missing, nullptr,
     [](Held&) { ProbeFile(DatabaseFileName); }, {}, Database, Missing},
    {"the delete of an empty file, F10 during the probe's last close", Empty, Missing, nullptr,
     [](Held&) { ProbeFile(DatabaseFileName); }, {Call::Close, 2}, Empty, Missing},
    {"rotation", Database, Previous, nullptr,
     [](Held&) { RotatePreviousDatabase(DatabaseFileName, PreviousDatabaseName); }, {}, Database,
     Previous},
    {"the rotation's delete of OLDDATA, F10 during the close of its probe", Database, Previous,
     nullptr, [](Held&) { RotatePreviousDatabase(DatabaseFileName, PreviousDatabaseName); },
     {Call::Close, 4}, Database, Previous},
    {"the rotation's rename, F10 during the delete of OLDDATA", Database, Previous, nullptr,
     [](Held&) { RotatePreviousDatabase(DatabaseFileName, PreviousDatabaseName); },
     {Call::Unlink, 1}, Database, Missing},
    {"the rotation's rename, F10 during the delete of the probe's new OLDDATA", Database,
     Missing, nullptr,
     [](Held&) { RotatePreviousDatabase(DatabaseFileName, PreviousDatabaseName); },
     {Call::Unlink, 1}, Database, Missing},

    // The database and the folder.
    {"open of the database: it is not created", Missing, Missing, nullptr, OpenTheDatabase, {},
     Missing, Missing},
    {"record write", Missing, Missing, OpenTheDatabase, [](Held& h) { WriteRecord(h, 1); }, {},
     Empty, Missing},
    {"the next record's write, F10 during the write before", Missing, Missing, OpenTheDatabase,
     [](Held& h) {
       WriteRecord(h, 1);
       WriteRecord(h, 2);
     },
     {Call::Write, 1}, OneRecord, Missing},
    {"lock of the folder", Missing, Missing, nullptr,
     [](Held& h) { h.folder = LockQuestionFolder(); }, {}, Missing, Missing},
};

Content Get(const ScratchFolder& folder, const char* name) {
  if (!folder.Exists(name)) return Missing;
  return folder.Read(name);
}

TEST(AbortKeyOnEntry, WithF10PendingNoFileOperationActs) {
  for (const AbortRow& row : Rows) {
    SCOPED_TRACE(row.operation);
    ScratchFolder folder;
    CurrentDirectory inside(folder.Path());
    folder.Write(SourceFileName, Source);
    if (row.databaseBefore) folder.Write(DatabaseFileName, *row.databaseBefore);
    if (row.previousBefore) folder.Write(PreviousDatabaseName, *row.previousBefore);
    AbortKeyTrap trap;
    ArmAbortKey();
    CheckAbortKey();  // the arming's own check
    gPress = PressState{};
    gPress.press = row.press;
    Held held;
    UseFileSystemCalls(&PressingCalls);
    bool taken = false;
    try {
      if (row.prepare) row.prepare(held);
      EXPECT_FALSE(gPress.pressed) << "F10 came while the operation was made ready";
      if (row.press.during == Call::Kinds) gPress.pressed = RecordAbortKeyPress();
      row.act(held);
    } catch (const AbortKeyTaken&) {
      taken = true;
    } catch (const FatalError& failure) {
      ADD_FAILURE() << "failed with error " << static_cast<int>(failure.number);
    }
    // Counted before the held files close.
    PressState seen = gPress;
    UseFileSystemCalls(nullptr);
    EXPECT_TRUE(seen.pressed) << "F10 was never pressed";
    EXPECT_TRUE(taken) << "the operation went on with F10 pending";
    for (std::size_t kind = 0; kind < seen.afterPress.size(); ++kind) {
      EXPECT_EQ(seen.afterPress[kind], 0) << CallNames[kind] << " calls after the press";
    }
    EXPECT_EQ(Get(folder, DatabaseFileName), row.databaseAfter);
    EXPECT_EQ(Get(folder, PreviousDatabaseName), row.previousAfter);
    EXPECT_EQ(folder.Read(SourceFileName), Source);
  }
}

}  // namespace
