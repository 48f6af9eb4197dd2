// SPDX-License-Identifier: MIT
#include "support/run_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

void SetLimit(int resource, long value) {
  if (value < 0) return;
  rlimit limit{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
  ::setrlimit(resource, &limit);
}

}  // namespace

std::string TovcompBinary() {
  return TOVCOMP_BINARY;
}

bool RunningOnCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

bool CanUseMountNamespaces() {
  if (::geteuid() != 0) return false;
  CommandResult probe = RunCommand({"unshare", "-m", "--propagation", "private", "true"}, "/");
  return probe.status == 0;
}

bool StraceWorks() {
  return RunCommand({"strace", "-o", "/dev/null", "true"}, "/").status == 0;
}

namespace {

using Clock = std::chrono::steady_clock;

// In the child: the three pipes as its standard streams, no controlling
// terminal (as in CI), the folder, the limits; then the program. Never returns.
[[noreturn]] void BecomeCommand(const std::vector<std::string>& argv, const std::string& dir,
                                const CommandLimits& limits, int in, int out, int err) {
  ::setsid();
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  ::close_range(3, ~0U, 0);
  if (::chdir(dir.c_str()) != 0) ::_exit(126);
  if (limits.withoutPermissionBypass) {
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
  }
  SetLimit(RLIMIT_FSIZE, limits.fileSize);
  SetLimit(RLIMIT_NOFILE, limits.openFiles);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

// The parent's side of a running command: feeds its input and gathers both
// outputs together, so no pipe can fill up, all within a deadline.
class CommandExchange {
 public:
  // The child and its three standard streams' descriptors, as the one caller
  // has them from fork and pipe.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
  CommandExchange(pid_t child, int in, int out, int err, const std::string& input,
                  std::chrono::milliseconds limit)
      : child_(child), input_(input), deadline_(Clock::now() + limit) {
    fds_[0] = {out, POLLIN, 0};
    fds_[1] = {err, POLLIN, 0};
    fds_[2] = {in, POLLOUT, 0};
    // The input is written without waiting, so that a command that reads
    // nothing more while it writes cannot stop the gathering.
    if (input.empty()) {
      ::close(in);
      fds_[2].fd = -1;
    } else {
      ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) | O_NONBLOCK);
    }
  }
  CommandExchange(const CommandExchange&) = delete;
  CommandExchange& operator=(const CommandExchange&) = delete;
  ~CommandExchange() { CloseAll(); }

  void Gather() {
    while (openOutputs_ > 0 || fds_[2].fd >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
      if (left.count() <= 0) {
        if (result_.timedOut) break;  // even its killed processes keep the pipes open
        KillAll();
        deadline_ = Clock::now() + std::chrono::seconds(2);  // to gather what is left
        continue;
      }
      int ready = ::poll(fds_, 3, static_cast<int>(std::min<long long>(left.count(), 1000)));
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) continue;
      ReadOutput(0, result_.output);
      ReadOutput(1, result_.errors);
      FeedInput();
    }
  }

  // A command that closed its outputs may still run: its end is awaited
  // within the same limit.
  CommandResult AwaitEnd() {
    CloseAll();
    int status = 0;
    for (;;) {
      pid_t done = ::waitpid(child_, &status, result_.timedOut ? 0 : WNOHANG);
      if (done == child_ || (done < 0 && errno != EINTR)) break;
      if (done == 0 && Clock::now() >= deadline_) KillAll();
      if (done == 0) ::usleep(1000);
    }
    result_.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result_;
  }

 private:
  void CloseAll() {
    for (pollfd& fd : fds_) {
      if (fd.fd >= 0) ::close(fd.fd);
      fd.fd = -1;
    }
  }

  void KillAll() {
    // The child leads a session of its own: everything it started goes too.
    ::kill(-child_, SIGKILL);
    ::kill(child_, SIGKILL);
    result_.timedOut = true;
  }

  void ReadOutput(int i, std::string& into) {
    if (fds_[i].fd < 0 || (fds_[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
    char buffer[65536];
    ssize_t got = ::read(fds_[i].fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      ::close(fds_[i].fd);
      fds_[i].fd = -1;
      --openOutputs_;
    }
  }

  void FeedInput() {
    if (fds_[2].fd < 0 || (fds_[2].revents & (POLLOUT | POLLERR | POLLHUP)) == 0) return;
    ssize_t put = ::write(fds_[2].fd, input_.data() + fed_, input_.size() - fed_);
    if (put > 0) fed_ += static_cast<std::size_t>(put);
    bool refused = put < 0 && errno != EAGAIN && errno != EINTR;
    if (refused || put == 0 || fed_ == input_.size()) {
      ::close(fds_[2].fd);
      fds_[2].fd = -1;
    }
  }

  pid_t child_;
  const std::string& input_;
  Clock::time_point deadline_;
  pollfd fds_[3]{};
  int openOutputs_ = 2;
  std::size_t fed_ = 0;
  CommandResult result_;
};

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& dir,
                         const std::string& input, const CommandLimits& limits) {
  ::signal(SIGPIPE, SIG_IGN);  // a child that stops reading must not end the test
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) BecomeCommand(argv, dir, limits, in[0], out[1], err[1]);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  CommandResult result;
  {
    CommandExchange exchange(child, in[1], out[0], err[0], input, limits.timeLimit);
    exchange.Gather();
    result = exchange.AwaitEnd();
  }
  if (result.timedOut) {
    ADD_FAILURE() << argv.front() << " was still running after " << limits.timeLimit.count()
                  << " ms and was killed; its output so far:\n"
                  << result.output << "\nits errors so far:\n"
                  << result.errors;
  }
  return result;
}

CommandResult RunTovcomp(const std::string& dir, const CommandLimits& limits) {
  return RunCommand({TovcompBinary()}, dir, "", limits);
}
