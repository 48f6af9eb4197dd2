// SPDX-License-Identifier: MIT
// tovcomp --help and --version: recognised only as the only argument, and
// the version the title shows.
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_texts.h"

namespace {

TEST(CommandLine, OnlyTheExactArgumentAloneIsAnswered) {
  struct {
    std::vector<const char*> argv;
    CommandLineRequest request;
  } cases[] = {
      {{"tovcomp"}, CommandLineRequest::Run},
      {{"tovcomp", "--help"}, CommandLineRequest::Help},
      {{"tovcomp", "--version"}, CommandLineRequest::Version},
      // Everything else is ignored, as arguments always were.
      {{"tovcomp", "--help", "--version"}, CommandLineRequest::Run},
      {{"tovcomp", "BASEBALL.TXT", "--help"}, CommandLineRequest::Run},
      {{"tovcomp", "-h"}, CommandLineRequest::Run},
      {{"tovcomp", "-V"}, CommandLineRequest::Run},
      {{"tovcomp", "--HELP"}, CommandLineRequest::Run},
      {{"tovcomp", "--help="}, CommandLineRequest::Run},
      {{"tovcomp", "--vers"}, CommandLineRequest::Run},
      {{"tovcomp", ""}, CommandLineRequest::Run},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const char* arg : c.argv) shown += std::string(arg) + " ";
    EXPECT_EQ(ReadCommandLine(static_cast<int>(c.argv.size()), c.argv.data()), c.request) << shown;
  }
}

TEST(CommandLine, TheVersionIsTheTitlesVersion) {
  std::string line = VersionLine();
  ASSERT_EQ(line.rfind("tovcomp ", 0), 0u) << line;
  EXPECT_EQ(" v" + line.substr(8, line.size() - 9), VersionText) << line;
}

}  // namespace
