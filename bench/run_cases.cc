// SPDX-License-Identifier: MIT
// Runs tovcomp on each benchmark source against what the file contract alone
// costs, and prints a table. For every source, PAIRS rounds of four runs, one
// after the other:
//   tovcomp    no terminal: standard input and output on /dev/null
//   floor      floor_run --sync: the two reads in 15000-byte blocks, one
//              327-byte write per record, and the syncs of the database and
//              its folder that a run makes before it reports success
//   syncs      what those two syncs cost: floor_run without them, taken from
//              the floor
//   cat        `cat SRC SRC > /dev/null` and `dd bs=327 count=N` into a file
//   terminal   tovcomp in an 80x25 pseudo-terminal whose output a real
//              terminal emulator (libvterm) draws
// Every measured run starts from the same state: no database (nor OLDDATA, nor
// dd's file) in the folder and nothing waiting to be written, the removal of
// the last run's files synced before the clock starts. A run that found the
// last one's database would overwrite blocks already allocated (the floor) or
// move it aside (tovcomp), and its syncs would carry the last run's removal.
// The ratios are taken within each round, so that a slow moment of the machine
// weighs on both sides; each is printed as its median with the lowest and the
// highest of the rounds. Peak RSS is the largest of all tovcomp runs. With a
// CPU number, every measured program runs on that one processor (the terminal
// emulator does not), which narrows the spread on a busy machine.
//
//   run_cases TOVCOMP FLOOR_RUN FOLDER [PAIRS [CPU]]
#include <fcntl.h>
#include <pty.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The cases in the order of the table, as generate_sources and bench.sh name them.
const char* const Cases[] = {"one", "sample", "realistic", "many", "long", "largest"};

struct Measure {
  double seconds = 0;
  long peakKb = 0;
  int status = -1;
};

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Measure Finish(pid_t child, double started) {
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  Measure m;
  m.seconds = Now() - started;
  m.peakKb = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return m;
}

// Every run starts with no database, so none is moved aside, and with the
// removal on the disk, so that no run's syncs pay for the run before it.
void ClearOutputs(const std::string& dir) {
  for (const char* name : {"TOVRANE.DAT", "OLDDATA", "OUT"}) {
    ::unlink((dir + "/" + name).c_str());
  }
  ::sync();
}

// Where the measured programs run: any processor (-1), or the one given.
struct Placement {
  int cpu = -1;
};

[[noreturn]] void Exec(const std::vector<std::string>& argv, Placement placement) {
  if (placement.cpu >= 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(placement.cpu, &one);
    ::sched_setaffinity(0, sizeof one, &one);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

// Standard input and output on /dev/null, no controlling terminal.
Measure RunWithoutTerminal(const std::string& dir, const std::vector<std::string>& argv,
                           Placement placement) {
  ClearOutputs(dir);
  double started = Now();
  pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open("/dev/null", O_WRONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    Exec(argv, placement);
  }
  return Finish(child, started);
}

std::string RowText(VTermScreen* screen, int row) {
  std::string text;
  for (int col = 0; col < 80; ++col) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
    text += cell.chars[0] != 0 && cell.chars[0] < 128 ? static_cast<char>(cell.chars[0]) : ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// In an 80x25 pseudo-terminal whose output a real terminal emulator draws;
// `lastRows` gets the counters' rows of the last screen.
Measure RunInTerminal(const std::string& dir, const std::vector<std::string>& argv,
                      Placement placement, std::string& lastRows) {
  ClearOutputs(dir);
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  winsize size{25, 80, 0, 0};
  int master = -1;
  int terminal = -1;
  // The terminal is there before the run, as the user's is: making the pair
  // is not the run's time.
  if (::openpty(&master, &terminal, nullptr, nullptr, &size) != 0) return Measure{};
  double started = Now();
  pid_t child = ::fork();
  if (child == 0) {
    ::close(master);
    if (::login_tty(terminal) != 0) ::_exit(125);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::unsetenv("COLORTERM");
    ::unsetenv("NO_COLOR");
    Exec(argv, placement);
  }
  ::close(terminal);
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got > 0) {
      vterm_input_write(vt, buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has ended
    }
  }
  Measure m = Finish(child, started);
  vterm_screen_flush_damage(screen);
  lastRows = RowText(screen, 8) + " | " + RowText(screen, 11);
  ::close(master);
  vterm_free(vt);
  return m;
}

std::string AbsolutePath(const char* path) {
  char* resolved = ::realpath(path, nullptr);
  if (resolved == nullptr) return path;
  std::string absolute = resolved;
  std::free(resolved);
  return absolute;
}

long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Median, lowest and highest of a set of figures.
struct Spread {
  double median = 0, low = 0, high = 0;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

std::string RatioText(const std::vector<double>& ratios) {
  Spread s = SpreadOf(ratios);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f [%.2f-%.2f]", s.median, s.low, s.high);
  return text;
}

std::string TimeText(const std::vector<double>& seconds) {
  double s = SpreadOf(seconds).median;
  char text[32];
  if (s < 1) {
    std::snprintf(text, sizeof text, "%.1f ms", s * 1000);
  } else {
    std::snprintf(text, sizeof text, "%.3f s", s);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: run_cases TOVCOMP FLOOR_RUN FOLDER [PAIRS [CPU]]\n");
    return 2;
  }
  // The runs start in the source's folder: the programs are named by absolute paths.
  std::string tovcomp = AbsolutePath(argv[1]);
  std::string floorRun = AbsolutePath(argv[2]);
  std::string folder = argv[3];
  int pairs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 11;
  Placement placement;
  if (argc > 5) placement.cpu = std::atoi(argv[5]);

  std::printf("%-9s %9s %8s %10s %10s %10s %10s %10s  %-18s %-18s %-18s %8s\n", "source",
              "questions", "MiB", "tovcomp", "floor", "syncs", "cat", "terminal", "tovcomp/floor",
              "tovcomp/cat", "terminal/none", "peak MiB");
  bool allOk = true;
  std::vector<std::string> screens;
  for (const char* name : Cases) {
    std::string dir = folder + "/" + name;
    long sourceBytes = FileSize(dir + "/BASEBALL.TXT");
    if (sourceBytes < 0) continue;
    // A first run warms the page cache and tells the number of records.
    Measure first = RunWithoutTerminal(dir, {tovcomp}, placement);
    long questions = FileSize(dir + "/TOVRANE.DAT") / 327;
    allOk = allOk && first.status == 0;
    std::vector<double> plain, floorTimes, syncTimes, catTimes, terminal, overFloor, overCat,
        terminalOverPlain;
    long peakKb = first.peakKb;
    std::string rows;
    for (int pair = 0; pair < pairs; ++pair) {
      // tovcomp and the floor take turns to run first; each run starts from
      // a cleared, synced folder (ClearOutputs).
      std::vector<std::string> floorCommand = {floorRun, "--sync", "BASEBALL.TXT", "TOVRANE.DAT",
                                               std::to_string(questions)};
      Measure a, b;
      if (pair % 2 == 0) {
        a = RunWithoutTerminal(dir, {tovcomp}, placement);
        b = RunWithoutTerminal(dir, floorCommand, placement);
      } else {
        b = RunWithoutTerminal(dir, floorCommand, placement);
        a = RunWithoutTerminal(dir, {tovcomp}, placement);
      }
      Measure unsynced = RunWithoutTerminal(
          dir, {floorRun, "BASEBALL.TXT", "TOVRANE.DAT", std::to_string(questions)}, placement);
      std::string work =
          "cat BASEBALL.TXT BASEBALL.TXT > /dev/null; dd if=/dev/zero of=OUT bs=327 count=" +
          std::to_string(questions) + " 2>/dev/null";
      Measure c = RunWithoutTerminal(dir, {"sh", "-c", work}, placement);
      allOk = allOk && a.status == 0 && b.status == 0 && unsynced.status == 0 && c.status == 0;
      plain.push_back(a.seconds);
      floorTimes.push_back(b.seconds);
      syncTimes.push_back(b.seconds - unsynced.seconds);
      catTimes.push_back(c.seconds);
      overFloor.push_back(a.seconds / b.seconds);
      overCat.push_back(a.seconds / c.seconds);
      peakKb = std::max(peakKb, a.peakKb);
    }
    // The terminal's rounds on their own: the run with a terminal and the one
    // without, each in turn first, with no other program's writes in between
    // to weigh on the syncs of only one of them. Three times as many rounds:
    // the two syncs of each run vary by more than the terminal's share of a
    // short run, and a median of 11 still moves by a few hundredths.
    for (int pair = 0; pair < 3 * pairs; ++pair) {
      Measure a, d;
      if (pair % 2 == 0) {
        a = RunWithoutTerminal(dir, {tovcomp}, placement);
        d = RunInTerminal(dir, {tovcomp}, placement, rows);
      } else {
        d = RunInTerminal(dir, {tovcomp}, placement, rows);
        a = RunWithoutTerminal(dir, {tovcomp}, placement);
      }
      allOk = allOk && a.status == 0 && d.status == 0;
      terminal.push_back(d.seconds);
      terminalOverPlain.push_back(d.seconds / a.seconds);
      peakKb = std::max({peakKb, a.peakKb, d.peakKb});
    }
    ClearOutputs(dir);
    std::printf("%-9s %9ld %8.1f %10s %10s %10s %10s %10s  %-18s %-18s %-18s %8.2f\n", name,
                questions, static_cast<double>(sourceBytes) / (1 << 20), TimeText(plain).c_str(),
                TimeText(floorTimes).c_str(), TimeText(syncTimes).c_str(),
                TimeText(catTimes).c_str(), TimeText(terminal).c_str(),
                RatioText(overFloor).c_str(), RatioText(overCat).c_str(),
                RatioText(terminalOverPlain).c_str(), static_cast<double>(peakKb) / 1024.0);
    std::fflush(stdout);
    screens.push_back(std::string(name) + ": " + rows);
  }
  std::printf("\nThe terminal's last screen, rows 9 | 12:\n");
  for (const std::string& line : screens) std::printf("  %s\n", line.c_str());
  if (!allOk) std::printf("some run did not end with exit status 0\n");
  return allOk ? 0 : 1;
}
