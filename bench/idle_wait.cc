// SPDX-License-Identifier: MIT
// How much processor the program uses while it waits for a key: tovcomp on a
// source it refuses, in an 80x25 pseudo-terminal, left at the line-count error
// screen for three seconds.
//
//   bench_idle_wait TOVCOMP
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The processor time of every thread of the process, in microseconds, from
// the scheduler's nanosecond counters.
long ProcessorMicroseconds(pid_t pid) {
  long total = 0;
  std::error_code ignored;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long nanoseconds = 0;
    if (schedstat >> nanoseconds) total += static_cast<long>(nanoseconds / 1000);
  }
  return total;
}

// Reads the terminal for `seconds`, or until `text` has been seen; false at its end.
bool ReadTerminal(int master, std::string& seen, double seconds, const std::string& text = "") {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buffer[4096];
  while (std::chrono::steady_clock::now() < until) {
    if (!text.empty() && seen.find(text) != std::string::npos) return true;
    ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got > 0) {
      seen.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EAGAIN) {
      ::usleep(10000);
    } else {
      return false;
    }
  }
  return text.empty() || seen.find(text) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_idle_wait TOVCOMP\n");
    return 2;
  }
  // The program starts in a folder of its own: it is named by its absolute path.
  std::string program = std::filesystem::absolute(argv[1]);
  std::string folder = std::filesystem::temp_directory_path() / "tovcomp-idle-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  std::ofstream(folder + "/BASEBALL.TXT", std::ios::binary)
      << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n";

  winsize size{25, 80, 0, 0};
  int master = -1;
  pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  std::string seen;
  int status = 1;
  if (ReadTerminal(master, seen, 10, "necessary corrections.")) {
    ReadTerminal(master, seen, 0.2);  // the last frame
    long before = ProcessorMicroseconds(child);
    ReadTerminal(master, seen, 3);
    long after = ProcessorMicroseconds(child);
    std::printf("idle key wait: %ld us of processor in 3 s\n", after - before);
    status = 0;
  } else {
    std::printf("idle key wait: the error screen never came\n");
  }
  [[maybe_unused]] ssize_t sent = ::write(master, "x", 1);
  int childStatus = 0;
  ::waitpid(child, &childStatus, 0);
  ::close(master);
  std::filesystem::remove_all(folder);
  return status;
}
