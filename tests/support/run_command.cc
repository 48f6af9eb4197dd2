// SPDX-License-Identifier: MIT
#include "support/run_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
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
#include <linux/capability.h>
#include <stdexcept>

namespace {

void SetLimit(int resource, long value) {
  if (value < 0) return;
  rlimit limit{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
  ::setrlimit(resource, &limit);
}

}  // namespace

std::string TovcompBinary() { return TOVCOMP_BINARY; }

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

CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& dir,
                         const std::string& input, const CommandLimits& limits) {
  ::signal(SIGPIPE, SIG_IGN);  // a child that stops reading must not end the test
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::setsid();  // no controlling terminal, as in CI
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close_range(3, ~0U, 0);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    if (limits.withoutPermissionBypass) {
      ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
      ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
    SetLimit(RLIMIT_FSIZE, limits.fileSize);
    SetLimit(RLIMIT_NOFILE, limits.openFiles);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  // Feed the input and gather both outputs together, so no pipe can fill up;
  // the input is written without waiting, so that a command that reads
  // nothing more while it writes cannot stop the gathering.
  std::size_t fed = 0;
  if (input.empty()) {
    ::close(in[1]);
    in[1] = -1;
  } else {
    ::fcntl(in[1], F_SETFL, ::fcntl(in[1], F_GETFL) | O_NONBLOCK);
  }
  CommandResult result;
  pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
  int open = 2;
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + limits.timeLimit;
  auto killAll = [&] {
    // The child leads a session of its own: everything it started goes too.
    ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL);
    result.timedOut = true;
  };
  while (open > 0 || fds[2].fd >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      if (result.timedOut) break;  // even its killed processes keep the pipes open
      killAll();
      deadline = Clock::now() + std::chrono::seconds(2);  // to gather what is left
      continue;
    }
    int ready = ::poll(fds, 3, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
        char buffer[65536];
        ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
        if (got > 0) {
          (i == 0 ? result.output : result.errors).append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
          continue;
        } else {
          ::close(fds[i].fd);
          fds[i].fd = -1;
          --open;
        }
      }
    }
    if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t put = ::write(fds[2].fd, input.data() + fed, input.size() - fed);
      if (put > 0) fed += static_cast<std::size_t>(put);
      bool refused = put < 0 && errno != EAGAIN && errno != EINTR;
      if (refused || put == 0 || fed == input.size()) {
        ::close(fds[2].fd);
        fds[2].fd = -1;
      }
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (fds[i].fd >= 0) ::close(fds[i].fd);
  }
  // A command that closed its outputs may still run: its end is awaited
  // within the same limit.
  int status = 0;
  for (;;) {
    pid_t done = ::waitpid(child, &status, result.timedOut ? 0 : WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) break;
    if (done == 0 && Clock::now() >= deadline) killAll();
    if (done == 0) ::usleep(1000);
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
