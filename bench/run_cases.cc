// Runs tovcomp on each generated source three ways, several times each, and
// prints a table of medians: standard output to a file; in a pseudo-terminal
// drawn by a real terminal emulator (libvterm); and the physical limit of the
// same work (reading the source twice and one 327-byte write per question).
#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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

void ClearOutputs(const std::string& dir) {
  for (const char* name : {"TOVRANE.DAT", "OLDDATA", "OUT", "screen.out"}) {
    ::unlink((dir + "/" + name).c_str());
  }
}

[[noreturn]] void Exec(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

// Standard output to a file, no controlling terminal.
Measure RunWithoutTerminal(const std::string& dir, const std::vector<std::string>& argv) {
  ClearOutputs(dir);
  double started = Now();
  pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open("screen.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    Exec(argv);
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

// In an 80x25 pseudo-terminal whose output a real terminal emulator draws.
Measure RunInTerminal(const std::string& dir, const std::vector<std::string>& argv,
                      std::string& lastRows) {
  ClearOutputs(dir);
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  winsize size{25, 80, 0, 0};
  int master = -1;
  double started = Now();
  pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::unsetenv("COLORTERM");
    ::unsetenv("NO_COLOR");
    Exec(argv);
  }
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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: run_cases TOVCOMP FOLDER [RUNS]\n");
    return 2;
  }
  std::string tovcomp = argv[1];
  std::string folder = argv[2];
  int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

  std::printf("%-10s %9s %10s %10s %10s %8s %8s %9s  %s\n", "source", "questions", "no-term s",
              "term s", "limit s", "vs limit", "term/no", "peak MiB", "final screen rows 9 | 12");
  bool allOk = true;
  for (const char* name : {"realistic", "long", "largest"}) {
    std::string dir = folder + "/" + name;
    long sourceBytes = FileSize(dir + "/BASEBALL.TXT");
    if (sourceBytes < 0) continue;
    std::vector<double> plain, terminal, limit;
    long peakKb = 0, questions = 0;
    std::string rows;
    for (int run = 0; run < runs; ++run) {
      Measure a = RunWithoutTerminal(dir, {tovcomp});
      questions = FileSize(dir + "/TOVRANE.DAT") / 327;
      Measure b = RunInTerminal(dir, {tovcomp}, rows);
      std::string work =
          "cat BASEBALL.TXT BASEBALL.TXT > /dev/null; dd if=/dev/zero of=OUT bs=327 count=" +
          std::to_string(questions) + " 2>/dev/null";
      Measure c = RunWithoutTerminal(dir, {"sh", "-c", work});
      allOk = allOk && a.status == 0 && b.status == 0 && c.status == 0;
      plain.push_back(a.seconds);
      terminal.push_back(b.seconds);
      limit.push_back(c.seconds);
      peakKb = std::max({peakKb, a.peakKb, b.peakKb});
    }
    ClearOutputs(dir);
    double p = Median(plain), t = Median(terminal), l = Median(limit);
    std::printf("%-10s %9ld %10.3f %10.3f %10.3f %7.2fx %7.2fx %9.2f  %s\n", name, questions, p, t,
                l, p / l, t / p, static_cast<double>(peakKb) / 1024.0, rows.c_str());
  }
  if (!allOk) std::printf("some run did not end with exit status 0\n");
  return allOk ? 0 : 1;
}
