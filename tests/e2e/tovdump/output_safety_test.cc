// SPDX-License-Identifier: MIT
// tovdump's promises about its files, each provoked for real: an output that
// is the input (by name, symbolic link or hard link) is refused; -o FILE is
// replaced only when complete, so a file-size limit or a refusal leaves the
// old FILE as it was and no temporary file behind; a report that cannot be
// written (/dev/full) ends non-zero; named pipes, standard input and output
// work; devices and folders are refused; and a database of any size is read
// in bounded memory. A signal that ends tovdump leaves no new file; a
// replaced file keeps its owner, and an ordinary user replaces a file of a
// group it is not in; statuses say what happened, under failures injected
// with strace.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/address_sanitizer.h"
#include "support/dump_test_support.h"
#include "support/system_call_trace.h"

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
    EXPECT_EQ(run.errors, std::string("tovdump: ") + c.named + ": is the input " + input +
                              " itself; nothing written\n");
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
  CommandResult piped =
      RunCommand({"sh", "-c", "exec \"$0\" DB >OUT", TOVDUMP_BINARY}, folder.Path(), "", limits);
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
  CommandResult lint = RunCommand({TOVDUMP_BINARY, "--lint", "-"}, folder.Path(), source.output);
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
  // clang-format off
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
  // clang-format on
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

// A sparse file of 3 GiB under an address-space limit of 32 MiB: refused as
// soon as it is longer than any database can be, with the limit named; then
// --check of the largest database (zeros, so every record is a fault), every
// fault listed, to the end.
TEST(OutputSafety, AnyDatabaseSizeIsReadInBoundedMemory) {
#ifdef TOVDUMP_TEST_UNDER_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit; the g++ "
                  "builds run this test";
#else
  ScratchFolder folder;
  constexpr long long Largest = 32767LL * 327;  // 32767 records of 327 bytes
  for (auto [name, size] : {std::pair{"BIG", 3LL << 30}, std::pair{"MID", Largest}}) {
    int fd = ::open(folder.PathOf(name).c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
  }
  const std::string limit = "--as=" + std::to_string(32 << 20);
  CommandResult refused =
      RunCommand({"prlimit", limit, TOVDUMP_BINARY, "BIG", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.errors,
            "tovdump: BIG: larger than 10714809 bytes, the most a database of 32767 records of "
            "327 bytes can be\n");
  EXPECT_FALSE(folder.Exists("OUT"));
  CommandResult checked = RunCommand(
      {"sh", "-c", "exec prlimit \"$0\" \"$1\" --check MID | tail -n 1", limit, TOVDUMP_BINARY},
      folder.Path());
  EXPECT_EQ(checked.output, "MID: 32767 records, 32767 faults\n");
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

// The folder's name with every link followed, as tovdump names it.
std::string RealPath(const std::string& path) {
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) != nullptr ? real : path;
}

// strace's options to run tovdump with, then its arguments, the trace
// thrown away.
std::vector<std::string> Traced(std::vector<std::string> options,
                                const std::vector<std::string>& args) {
  // LeakSanitizer cannot work under a tracer.
  std::vector<std::string> argv{"strace",    "-f", "-o",
                                "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(TOVDUMP_BINARY);
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// Starts `argv` in `dir` with no input and its outputs thrown away, with the
// ending signals at their default actions (the test ignores SIGPIPE).
pid_t Start(const std::vector<std::string>& argv, const std::string& dir) {
  pid_t child = ::fork();
  if (child != 0) return child;
  ::setsid();
  int none = ::open("/dev/null", O_RDWR);
  for (int fd = 0; fd <= 2; ++fd) ::dup2(none, fd);
  ::close_range(3, ~0U, 0);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(signal, SIG_DFL);
  if (::chdir(dir.c_str()) != 0) ::_exit(126);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

// The status of the process once it ends (128 + signal when a signal ended
// it); after ten seconds it is killed and the answer is -1, so no test hangs.
int WaitForEnd(pid_t pid) {
  for (int waited = 0; waited < 10000; ++waited) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ::usleep(1000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

// The process that `pid` started (tovdump under strace), or `pid` itself
// when it started none.
pid_t ChildOf(pid_t pid) {
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  pid_t child = 0;
  return children >> child ? child : pid;
}

// Whether the process has a file of `folder` open other than PIPE: the new
// output, named or not.
bool HoldsNewFileIn(pid_t pid, const std::string& folder) {
  std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  DIR* dir = ::opendir(fds.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (dirent* entry = ::readdir(dir)) {
    char target[PATH_MAX];
    ssize_t length = ::readlink((fds + "/" + entry->d_name).c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    std::string path(target, static_cast<std::size_t>(length));
    found = found || (path.rfind(folder + "/", 0) == 0 && path != folder + "/PIPE");
  }
  ::closedir(dir);
  return found;
}

// Each ending signal, sent while tovdump waits for the rest of its input on a
// named pipe with the new file made, ends it by that signal and leaves FILE
// as it was and nothing else in the folder: once with the new file unnamed
// (this file system has such files), once with it named as on a file system
// that has none (strace makes the unnamed one's creation fail).
TEST(OutputSafety, AnEndingSignalLeavesNoNewFile) {
  struct Case {
    int signal;
    bool named;
  };
  const Case cases[] = {
      {SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGPIPE, false},
      {SIGINT, true},  {SIGTERM, true},  {SIGHUP, true},  {SIGPIPE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(::strsignal(c.signal)) + (c.named ? ", named" : ", unnamed"));
    if (c.named && !SystemCallTracingUsable()) GTEST_SKIP() << "strace cannot trace here";
    ScratchFolder folder;
    std::string real = RealPath(folder.Path());
    folder.Write("OUT", "before");
    ASSERT_EQ(::mkfifo(folder.PathOf("PIPE").c_str(), 0600), 0);
    std::vector<std::string> args{"PIPE", "-o", "OUT"};
    pid_t started = Start(c.named ? Traced({"-P", real, "-e", "trace=openat", "-e",
                                            "inject=openat:error=EOPNOTSUPP:when=1"},
                                           args)
                                  : std::vector<std::string>{TOVDUMP_BINARY, "PIPE", "-o", "OUT"},
                          folder.Path());
    // The writer comes once tovdump waits as the reader; one record, and the
    // pipe kept open, hold tovdump in its read.
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 10000; ++tries) {
      fd = ::open(folder.PathOf("PIPE").c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) ::usleep(1000);
    }
    ASSERT_GE(fd, 0) << "tovdump never opened the pipe";
    std::string record = Database(1);
    EXPECT_EQ(::write(fd, record.data(), record.size()), static_cast<ssize_t>(record.size()));
    pid_t tovdump = ChildOf(started);
    bool made = false;
    for (int tries = 0; !made && tries < 10000; ++tries) {
      tovdump = ChildOf(started);
      made = HoldsNewFileIn(tovdump, real);
      if (!made) ::usleep(1000);
    }
    EXPECT_TRUE(made) << "tovdump never made its new file";
    if (c.named) {
      EXPECT_EQ(Names(folder).size(), 3u) << "the hidden name is there meanwhile";
    }
    ::kill(tovdump, c.signal);
    EXPECT_EQ(WaitForEnd(started), 128 + c.signal);
    ::close(fd);
    EXPECT_EQ(folder.Read("OUT"), "before");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"OUT", "PIPE"}));
  }
}

// As root: a file of another owner and group, and its hard link. The new
// file gets the owner, the group and the access bits; the hard link keeps
// the old bytes.
TEST(OutputSafety, AReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) {
    if (RunningOnCi()) FAIL() << "CI runs as root, and this test needs it";
    GTEST_SKIP() << "only root can give a file to another owner";
  }
  ScratchFolder folder;
  folder.Write("DB", Database(1));
  folder.Write("OUT", "old");
  ASSERT_EQ(::chown(folder.PathOf("OUT").c_str(), 4321, 8765), 0);
  ASSERT_EQ(::chmod(folder.PathOf("OUT").c_str(), 0604), 0);
  ASSERT_EQ(::link(folder.PathOf("OUT").c_str(), folder.PathOf("HARD").c_str()), 0);
  CommandResult run = RunTovdump({"DB", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(folder.Read("OUT"), "Question 1\r\n\r\na\r\nb\r\nc\r\nd\r\n1\r\n");
  struct stat out {};
  ASSERT_EQ(::stat(folder.PathOf("OUT").c_str(), &out), 0);
  EXPECT_EQ(out.st_uid, 4321u);
  EXPECT_EQ(out.st_gid, 8765u);
  EXPECT_EQ(out.st_mode & 07777, 0604u);
  EXPECT_EQ(folder.Read("HARD"), "old");
}

// An ordinary user (nobody, with no group but its own) replaces a file it
// may write in a folder it may write, but whose group it is not in: the
// replacement may give the new file neither FILE's owner nor its group, and
// that is no failure. The new file is the user's own, with FILE's access bits.
TEST(OutputSafety, AnOrdinaryUserReplacesAFileOfAGroupItIsNotIn) {
  if (::geteuid() != 0) {
    if (RunningOnCi()) FAIL() << "CI runs as root, and this test needs it to change user";
    GTEST_SKIP() << "only root can run tovdump as another user here";
  }
  constexpr uid_t Nobody = 65534;
  struct Case {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t permissions;
  };
  const Case cases[] = {
      {"its own file, of another group", Nobody, 4321, 0664},
      {"another's file that all may write", 4321, 8765, 0666},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
    folder.Write("DB", Database(1));
    ASSERT_EQ(::chmod(folder.PathOf("DB").c_str(), 0644), 0);
    folder.Write("OUT", "old");
    ASSERT_EQ(::chown(folder.PathOf("OUT").c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(folder.PathOf("OUT").c_str(), c.permissions), 0);
    CommandResult run = RunCommand({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                    TOVDUMP_BINARY, "DB", "-o", "OUT"},
                                   folder.Path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(folder.Read("OUT"), "Question 1\r\n\r\na\r\nb\r\nc\r\nd\r\n1\r\n");
    struct stat out {};
    ASSERT_EQ(::stat(folder.PathOf("OUT").c_str(), &out), 0);
    EXPECT_EQ(out.st_uid, Nobody);
    EXPECT_EQ(out.st_gid, Nobody);
    EXPECT_EQ(out.st_mode & 07777, c.permissions);
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"DB", "OUT"}));
  }
}

// Without root's permission bypass, a folder that may not be written holds
// a FILE that may: the new file cannot be made beside it, and tovdump says
// where.
TEST(OutputSafety, AFolderThatCannotTakeTheNewFileSaysSo) {
  ScratchFolder folder;
  folder.Write("DB", Database(1));
  ASSERT_EQ(::mkdir(folder.PathOf("sub").c_str(), 0755), 0);
  folder.Write("sub/OUT", "old");
  ASSERT_EQ(::chmod(folder.PathOf("sub/OUT").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.PathOf("sub").c_str(), 0555), 0);
  CommandLimits limits;
  limits.withoutPermissionBypass = true;
  CommandResult run =
      RunCommand({TOVDUMP_BINARY, "DB", "-o", "sub/OUT"}, folder.Path(), "", limits);
  ::chmod(folder.PathOf("sub").c_str(), 0755);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "tovdump: sub/OUT: cannot make the new file beside it in " +
                            RealPath(folder.PathOf("sub")) + ": Permission denied\n");
  EXPECT_EQ(folder.Read("sub/OUT"), "old");
}

// Failures injected where no disk here fails: each status and message says
// what happened. The folder's sync fails after FILE was replaced (in its
// fsync, the second one, or in its open, the folder's second after the new
// file's): FILE holds the new output and the message says so; a failed
// rewind of --stats is a failure, not figures read two bytes off.
TEST(OutputSafety, StatusesSayWhatHappened) {
  if (!SystemCallTracingUsable()) GTEST_SKIP() << "strace cannot trace here";
  ScratchFolder folder;
  std::string real = RealPath(folder.Path());
  struct Case {
    const char* why;
    std::vector<std::string> options;
    std::vector<std::string> args;
    std::string errors;
    std::string out;  // what OUT holds afterwards
  };
  const std::string written =
      "tovdump: OUT: written, but the folder could not be synced: "
      "Input/output error\n";
  const std::string source = "Question 1\r\n\r\na\r\nb\r\nc\r\nd\r\n1\r\n";
  // clang-format off
  const Case cases[] = {
      {"the folder's fsync", {"-e", "inject=fsync:error=EIO:when=2"}, {"DB", "-o", "OUT"},
       written, source},
      {"the folder's open",
       {"-P", real, "-e", "trace=openat", "-e", "inject=openat:error=EIO:when=2"},
       {"DB", "-o", "OUT"}, written, source},
      {"the new file's fsync", {"-e", "inject=fsync:error=EIO:when=1"}, {"DB", "-o", "OUT"},
       "tovdump: OUT: Input/output error\n", "before"},
      {"the rename over FILE", {"-e", "inject=rename,renameat,renameat2:error=EIO:when=1"},
       {"DB", "-o", "OUT"}, "tovdump: OUT: Input/output error\n", "before"},
      {"the new file's link under its hidden name", {"-e", "inject=linkat:error=EIO:when=1"},
       {"DB", "-o", "OUT"}, "tovdump: OUT: Input/output error\n", "before"},
      {"the rewind of --stats", {"-e", "inject=lseek:error=EIO:when=1"}, {"--stats", "DB"},
       "tovdump: DB: Input/output error\n", "before"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    folder.Write("DB", Database(1));
    folder.Write("OUT", "before");
    std::vector<std::string> argv{TOVDUMP_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandResult run = RunTraced(folder, c.options, argv);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(folder.Read("OUT"), c.out);
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"DB", "OUT", "strace.log"}));
  }
}

}  // namespace
