// SPDX-License-Identifier: MIT
// The command runner itself: a command that outlives its time limit is killed
// with everything it started, and the test fails with what it wrote, whether
// it keeps its outputs open or has closed them.
#include "support/run_command.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

TEST(RunCommandTest, ACommandPastItsTimeLimitIsKilledAndFailsTheTest) {
  static CommandLimits limits;
  limits.timeLimit = 300ms;
  // clang-format off
  static const char* const Scripts[] = {
      "printf said; sleep 30 & wait",        // a child of its own keeps the outputs open
      "printf said; exec >&- 2>&-; sleep 30",  // the outputs closed, the command still running
  };
  // clang-format on
  for (const char* script : Scripts) {
    SCOPED_TRACE(script);
    static CommandResult run;
    static const char* current;
    current = script;
    EXPECT_NONFATAL_FAILURE(run = RunCommand({"sh", "-c", current}, "/", "", limits),
                            "was still running after 300 ms");
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.status, 128 + 9);
    EXPECT_EQ(run.output, "said");
  }
  CommandResult quick = RunCommand({"sh", "-c", "printf fine"}, "/");
  EXPECT_FALSE(quick.timedOut);
  EXPECT_EQ(quick.output, "fine");
}

}  // namespace
