// SPDX-License-Identifier: MIT
// tovdump's promises about its files, each provoked for real: an output that
// is the input (by name, symbolic link or hard link) is refused; -o FILE is
// replaced only when complete, so a file-size limit or a refusal leaves the
// old FILE as it was and no temporary file behind; a report that cannot be
// written (/dev/full) ends non-zero; named pipes, standard input and output
// work; devices and folders are refused; and a database of any size is read
// in bounded memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <string>
#include <thread>
#include <vector>

#include "support/dump_test_support.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVDUMP_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOVDUMP_TEST_UNDER_ASAN 1
#endif

namespace {

std::string Database(int records) {
  std::string database;
  for (int n = 1; n <= records; ++n) {
    database += MakeRecord(n, {"Question " + std::to_string(n), "", "a", "b", "c", "d", "1"});
  }
  return database;
}

// The names in the folder other than . and ..
std::vector<std::string> Names(const ScratchFolder& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.Path().c_str());
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// Runs tovdump with standard output sent to `target` by the shell.
CommandResult RunTovdumpInto(const std::string& target, const std::vector<std::string>& args,
                             const std::string& dir) {
  std::vector<std::string> argv{"sh", "-c", "exec \"$0\" \"$@\" >" + target, TOVDUMP_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, dir);
}

TEST(OutputSafety, AnOutputThatIsTheInputIsRefused) {
  struct Case {
    const char* why;
    std::vector<std::string> args;
    const char* named;
  };
  const Case cases[] = {
      {"the same name", {"DB", "-o", "DB"}, "DB"},
      {"a symbolic link to it", {"DB", "-o", "LINK"}, "LINK"},
      {"a hard link to it", {"--json", "DB", "-o", "HARD"}, "HARD"},
      {"the same file under another path", {"--csv", "DB", "-o", "./DB"}, "./DB"},
      {"an import onto its own input", {"--import", "q.csv", "-o", "q.csv"}, "q.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    std::string database = Database(3);
    folder.Write("DB", database);
    folder.Write("q.csv", "question,answer1,answer2,answer3,answer4,correct\r\n");
    ASSERT_EQ(::symlink("DB", folder.PathOf("LINK").c_str()), 0);
    ASSERT_EQ(::link(folder.PathOf("DB").c_str(), folder.PathOf("HARD").c_str()), 0);
    CommandResult run = RunTovdump(c.args, folder.Path());
    EXPECT_EQ(run.status, 1);
    std::string input = c.args[c.args.size() - 3];
    EXPECT_EQ(run.errors,
              std::string("tovdump: ") + c.named + ": is the input " + input + " itself; nothing written\n");
    EXPECT_EQ(folder.Read("DB"), database);
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"DB", "HARD", "LINK", "q.csv"}));
  }
  // Standard output appended by the shell to the input itself.
  ScratchFolder folder;
  folder.Write("DB", Database(2));
  CommandResult appended = RunTovdumpInto(">DB", {"DB"}, folder.Path());
  EXPECT_EQ(appended.status, 1);
  EXPECT_EQ(appended.errors, "tovdump: standard output: is the input DB itself; nothing written\n");
  EXPECT_EQ(folder.Read("DB"), Database(2));
}

// Under a file-size limit the write fails with EFBIG (SIGXFSZ is ignored):
// the old file stays whole, and the new one is gone.
TEST(OutputSafety, AFailedWriteLeavesTheOldFileWhole) {
  ScratchFolder folder;
  folder.Write("DB", Database(400));
  folder.Write("BASEBALL.TXT", "the source from before\r\n");
  CommandLimits limits;
  limits.fileSize = 4096;
  for (const char* mode : {"", "--json", "--csv"}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> argv{TOVDUMP_BINARY, "DB", "-o", "BASEBALL.TXT"};
    if (*mode != '\0') argv.insert(argv.begin() + 1, mode);
    CommandResult run = RunCommand(argv, folder.Path(), "", limits);
    EXPECT_EQ(run.status, 1) << "an exit, not the signal";
    EXPECT_EQ(run.errors, "tovdump: BASEBALL.TXT: File too large\n");
    EXPECT_EQ(folder.Read("BASEBALL.TXT"), "the source from before\r\n");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"BASEBALL.TXT", "DB"}));
  }
  // Standard output past the limit is reported too.
  CommandResult piped = RunCommand(
      {"sh", "-c", "exec \"$0\" DB >OUT", TOVDUMP_BINARY}, folder.Path(), "", limits);
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.errors, "tovdump: standard output: File too large\n");
}

// A refusal found at the end of the input (a part record) leaves -o FILE as it was.
TEST(OutputSafety, ARefusalLeavesTheOldFileWhole) {
  ScratchFolder folder;
  folder.Write("DB", Database(300) + "tail");
  folder.Write("OUT", "before");
  CommandResult run = RunTovdump({"DB", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(folder.Read("OUT"), "before");
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"DB", "OUT"}));
  CommandResult toStandardOutput = RunTovdump({"--json", "DB"}, folder.Path());
  EXPECT_EQ(toStandardOutput.status, 1);
  EXPECT_EQ(toStandardOutput.output, "") << "nothing at all on standard output";
}

// A symbolic link as -o: the file it leads to is replaced, the link stays,
// and a replaced file keeps its access bits.
TEST(OutputSafety, ALinkStaysAndTheFileKeepsItsAccessBits) {
  ScratchFolder folder;
  folder.Write("DB", Database(1));
  folder.Write("REAL.TXT", "old");
  ::chmod(folder.PathOf("REAL.TXT").c_str(), 0640);
  ASSERT_EQ(::symlink("REAL.TXT", folder.PathOf("LINK").c_str()), 0);
  CommandResult run = RunTovdump({"DB", "-o", "LINK"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  struct stat link {};
  ASSERT_EQ(::lstat(folder.PathOf("LINK").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(folder.Read("REAL.TXT").substr(0, 12), "Question 1\r\n");
  struct stat real {};
  ASSERT_EQ(::stat(folder.PathOf("REAL.TXT").c_str(), &real), 0);
  EXPECT_EQ(real.st_mode & 0777, 0640u);
}

TEST(OutputSafety, AReportThatCannotBeWrittenEndsNonZero) {
  ScratchFolder folder;
  folder.Write("DB", Database(2));
  folder.Write("BASEBALL.TXT", "Q\r\n\r\na\r\nb\r\nc\r\nd\r\n1\r\n");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"--check", "DB"}, 1},
      {{"--lint", "BASEBALL.TXT"}, 2},
      {{"--stats", "DB"}, 1},
      {{"--diff", "DB", "DB"}, 2},
      {{"DB"}, 1},
      {{"--help"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    CommandResult run = RunTovdumpInto("/dev/full", c.args, folder.Path());
    EXPECT_EQ(run.status, c.status);
    if (c.args.front() != "--help") {
      EXPECT_EQ(run.errors, "tovdump: standard output: No space left on device\n");
    }
  }
}

TEST(OutputSafety, StandardInputAndOutputAsDash) {
  ScratchFolder folder;
  std::string database = Database(2);
  CommandResult source = RunCommand({TOVDUMP_BINARY, "-", "-o", "-"}, folder.Path(), database);
  EXPECT_EQ(source.status, 0) << source.errors;
  EXPECT_EQ(source.output.substr(0, 12), "Question 1\r\n");
  CommandResult check = RunCommand({TOVDUMP_BINARY, "--check", "-"}, folder.Path(), database);
  EXPECT_EQ(check.output, "standard input: 2 records: sound\n");
  CommandResult lint =
      RunCommand({TOVDUMP_BINARY, "--lint", "-"}, folder.Path(), source.output);
  EXPECT_EQ(lint.status, 0) << lint.output << lint.errors;
  EXPECT_EQ(lint.output, "standard input: 14 lines, 2 questions: the compiler accepts it\n");
  EXPECT_FALSE(folder.Exists("-")) << "no file named -";
}

// A named pipe is read once its writer comes, as cat reads it.
TEST(OutputSafety, ANamedPipeIsReadLikeAFile) {
  ScratchFolder folder;
  std::string database = Database(5);
  std::string source = RunCommand({TOVDUMP_BINARY, "-"}, folder.Path(), database).output;
  std::string fifo = folder.PathOf("PIPE");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::string fed;
    std::string report;
  };
  const Case cases[] = {
      {{"--check", "PIPE"}, database, "PIPE: 5 records: sound\n"},
      {{"--lint", "PIPE"}, source, "PIPE: 35 lines, 5 questions: the compiler accepts it\n"},
      {{"--stats", "PIPE"}, source, "PIPE: a source of 5 questions\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    // The writer comes once tovdump waits as the reader, and gives up after
    // ten seconds rather than hang the test when no reader ever comes.
    std::thread writer([&] {
      int fd = -1;
      for (int tries = 0; fd < 0 && tries < 10000; ++tries) {
        fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) ::usleep(1000);
      }
      if (fd < 0) return;
      ::fcntl(fd, F_SETFL, 0);
      EXPECT_EQ(::write(fd, c.fed.data(), c.fed.size()), static_cast<ssize_t>(c.fed.size()));
      ::close(fd);
    });
    CommandResult run = RunTovdump(c.args, folder.Path());
    writer.join();
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output.substr(0, c.report.size()), c.report);
  }
}

TEST(OutputSafety, DevicesAndFoldersAreRefused) {
  ScratchFolder folder;
  ::mkdir(folder.PathOf("FOLDER").c_str(), 0755);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errors;
  };
  const Case cases[] = {
      {{"--check", "/dev/zero"}, 1, "tovdump: /dev/zero: a device, not a file of questions\n"},
      {{"/dev/zero", "-o", "OUT"}, 1, "tovdump: /dev/zero: a device, not a file of questions\n"},
      {{"--lint", "/dev/zero"}, 2, "tovdump: /dev/zero: a device, not a file of questions\n"},
      {{"--stats", "/dev/null"}, 1, "tovdump: /dev/null: a device, not a file of questions\n"},
      {{"--import", "--format", "csv", "/dev/zero"}, 1,
       "tovdump: /dev/zero: a device, not a file of questions\n"},
      {{"--check", "FOLDER"}, 1, "tovdump: FOLDER: Is a directory\n"},
      {{"--lint", "FOLDER"}, 2, "tovdump: FOLDER: Is a directory\n"},
      {{"--diff", "FOLDER", "FOLDER"}, 2, "tovdump: FOLDER: Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args[1]);
    CommandResult run = RunTovdump(c.args, folder.Path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_FALSE(folder.Exists("OUT"));
  }
  folder.Write("DB", Database(1));
  CommandResult intoFolder = RunTovdump({"DB", "-o", "FOLDER"}, folder.Path());
  EXPECT_EQ(intoFolder.status, 1);
  EXPECT_EQ(intoFolder.errors, "tovdump: FOLDER: Is a directory\n");
}

// A sparse file of 3 GiB (zeros, so every record is a fault) under an
// address-space limit of 32 MiB: read to its end as a stream, the faults
// counted, the refusal told; then --check of a smaller one, every fault
// listed, to the end.
TEST(OutputSafety, AnyDatabaseSizeIsReadInBoundedMemory) {
#ifdef TOVDUMP_TEST_UNDER_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit; the g++ "
                  "builds run this test";
#else
  ScratchFolder folder;
  for (auto [name, size] : {std::pair{"BIG", 3LL << 30}, std::pair{"MID", 256LL << 20}}) {
    int fd = ::open(folder.PathOf(name).c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
  }
  const std::string limit = "--as=" + std::to_string(32 << 20);
  CommandResult refused =
      RunCommand({"prlimit", limit, TOVDUMP_BINARY, "BIG", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(refused.status, 1);
  std::size_t records = (3ULL << 30) / 327;
  std::size_t faults = records * 8;  // the number and seven fields of NULs in each
  EXPECT_NE(refused.errors.find("tovdump: BIG: and " + std::to_string(faults + 1 - 50) + " more\n"),
            std::string::npos)
      << refused.errors.substr(0, 300);
  EXPECT_FALSE(folder.Exists("OUT"));
  CommandResult checked = RunCommand(
      {"sh", "-c", "exec prlimit \"$0\" \"$1\" --check MID | tail -n 1", limit, TOVDUMP_BINARY},
      folder.Path());
  std::size_t midRecords = (256ULL << 20) / 327;
  EXPECT_EQ(checked.output, "MID: " + std::to_string(midRecords) + " records, " +
                                std::to_string(midRecords + 1) + " faults\n");
  EXPECT_EQ(checked.errors, "");
#endif
}

// Memory that cannot be had ends the run with a message, not an uncaught
// std::bad_alloc: a spreadsheet of 8 MiB imported under a 16 MiB limit.
TEST(OutputSafety, MemoryThatCannotBeHadIsAMessage) {
#ifdef TOVDUMP_TEST_UNDER_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit; the g++ "
                  "builds run this test";
#else
  ScratchFolder folder;
  std::string table = "question,answer1,answer2,answer3,answer4,correct\r\n";
  while (table.size() < (8u << 20)) table += "Which of these is right?,one,two,three,four,1\r\n";
  folder.Write("bank.csv", table);
  CommandResult run = RunCommand({"prlimit", "--as=" + std::to_string(16 << 20), TOVDUMP_BINARY,
                                  "--import", "bank.csv", "-o", "BASEBALL.TXT"},
                                 folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "tovdump: bank.csv: out of memory\n");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"bank.csv"});
#endif
}

}  // namespace
