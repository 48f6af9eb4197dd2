// SPDX-License-Identifier: MIT
// tovdump -o FILE: the new file is on the medium before it takes FILE's name,
// and the folder after that, seen in the order of the system calls; a failed
// sync of the new file leaves FILE as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dump_test_support.h"
#include "support/system_call_trace.h"

namespace {

const std::string Table =
    "question,answer1,answer2,answer3,answer4,correct\r\nWho hit 755?,Ruth,Aaron,Mays,Bonds,2\r\n";
const std::string OldBytes = "the source from before";

CommandResult ImportTraced(const ScratchFolder& folder, const std::vector<std::string>& options) {
  return RunTraced(folder, options, {TOVDUMP_BINARY, "--import", "q.csv", "-o", "OUT"});
}

// The new file in a trace: it has no name, so its descriptor as its create
// shows it, "4</folder/#INODE>", and the hidden name it is linked under,
// ".OUT.tovdump-INODE", before that is renamed over OUT.
struct NewFileInTrace {
  std::string descriptor;
  std::string hidden;
};

NewFileInTrace FindNewFile(const std::vector<std::string>& lines) {
  NewFileInTrace file;
  for (const std::string& line : lines) {
    std::size_t at = line.rfind("= ");
    if (line.starts_with("openat(") && line.find("O_TMPFILE") != std::string::npos &&
        at != std::string::npos) {
      file.descriptor = line.substr(at + 2, line.find('>', at) + 1 - (at + 2));
    }
    at = line.find(".OUT.tovdump-");
    if (line.starts_with("linkat(") && at != std::string::npos) {
      file.hidden = line.substr(at, line.find('"', at) - at);
    }
  }
  return file;
}

// Where in the trace each step of the replacement stands; the trace's
// length for a step that is not there.
struct CallPlaces {
  std::size_t lastWrite, sync, link, close, rename, folderSync;
};

// In this order: the last write of the new file, its sync, its link under
// the hidden name, its close, the rename over OUT, the folder's sync.
CallPlaces PlacesOfTheCalls(const std::vector<std::string>& lines, const NewFileInTrace& file,
                            const std::string& folder) {
  // A trace line, its call and the file's name, as each caller reads them.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
  auto on = [](const std::string& line, const std::string& call, const std::string& name) {
    return line.starts_with(call) && line.find(name) != std::string::npos;
  };
  std::size_t none = lines.size();
  CallPlaces at{none, none, none, none, none, none};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (on(line, "write(", file.descriptor)) at.lastWrite = i;
    if (on(line, "fsync(", file.descriptor) && at.sync == none) at.sync = i;
    if (on(line, "linkat(", file.hidden) && at.link == none) at.link = i;
    if (on(line, "close(", file.descriptor) && at.close == none) at.close = i;
    if (on(line, "rename", file.hidden) && line.find("OUT\")") != std::string::npos) at.rename = i;
    if (on(line, "fsync(", "<" + folder + ">)") && at.rename < i) at.folderSync = i;
  }
  return at;
}

TEST(OutputDurability, TheNewFileIsSyncedBeforeItTakesTheName) {
  if (!SystemCallTracingUsable()) GTEST_SKIP() << "strace cannot trace here";
  ScratchFolder folder;
  folder.Write("q.csv", Table);
  folder.Write("OUT", OldBytes);
  CommandResult run = ImportTraced(
      folder, {"-e", "trace=openat,write,fsync,linkat,close,rename,renameat,renameat2"});
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(folder.Read("OUT"), "Who hit 755?\r\n\r\nRuth\r\nAaron\r\nMays\r\nBonds\r\n2\r\n");

  std::vector<std::string> lines = TraceLines(folder);
  std::string trace;
  for (const std::string& line : lines) trace += line + "\n";
  NewFileInTrace file = FindNewFile(lines);
  ASSERT_FALSE(file.descriptor.empty()) << trace;
  ASSERT_FALSE(file.hidden.empty()) << trace;
  CallPlaces at = PlacesOfTheCalls(lines, file, folder.Path());
  std::size_t lastWrite = at.lastWrite, sync = at.sync, link = at.link, close = at.close,
              rename = at.rename, folderSync = at.folderSync;
  ASSERT_LT(lastWrite, lines.size()) << "no write of the new file\n" << trace;
  EXPECT_LT(lastWrite, sync) << "the new file synced after its last write\n" << trace;
  EXPECT_LT(sync, link) << "and before it has a name\n" << trace;
  EXPECT_LT(link, close) << "closed once linked\n" << trace;
  EXPECT_LT(close, rename) << "closed before the rename\n" << trace;
  EXPECT_LT(rename, lines.size()) << "renamed over OUT\n" << trace;
  EXPECT_LT(folderSync, lines.size()) << "the folder synced after the rename\n" << trace;
}

TEST(OutputDurability, AFailedSyncOfTheNewFileLeavesTheOldOne) {
  if (!SystemCallTracingUsable()) GTEST_SKIP() << "strace cannot trace here";
  ScratchFolder folder;
  folder.Write("q.csv", Table);
  folder.Write("OUT", OldBytes);
  CommandResult run =
      ImportTraced(folder, {"-e", "trace=fsync", "-e", "inject=fsync:error=EIO:when=1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "tovdump: OUT: Input/output error\n");
  EXPECT_EQ(folder.Read("OUT"), OldBytes);
  for (const char* name : {"OUT", "q.csv", "strace.log"}) EXPECT_TRUE(folder.Exists(name));
}

}  // namespace
