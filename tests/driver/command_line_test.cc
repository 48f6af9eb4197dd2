// SPDX-License-Identifier: MIT
// tovcomp's -h, --help, -V and --version: recognised wherever they stand,
// nothing else; and the version the title shows.
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_texts.h"

namespace {

TEST(CommandLine, TheHelpAndVersionArgumentsAreAnsweredWhereverTheyStand) {
  struct {
    std::vector<const char*> argv;
    CommandLineRequest request;
  } cases[] = {
      {{"tovcomp"}, CommandLineRequest::Run},
      {{"tovcomp", "--help"}, CommandLineRequest::Help},
      {{"tovcomp", "-h"}, CommandLineRequest::Help},
      {{"tovcomp", "--version"}, CommandLineRequest::Version},
      {{"tovcomp", "-V"}, CommandLineRequest::Version},
      // Among other arguments, and the first of them wins.
      {{"tovcomp", "BASEBALL.TXT", "--help"}, CommandLineRequest::Help},
      {{"tovcomp", "x", "-V", "y"}, CommandLineRequest::Version},
      {{"tovcomp", "--help", "--version"}, CommandLineRequest::Help},
      {{"tovcomp", "--version", "-h"}, CommandLineRequest::Version},
      // Everything else is ignored, as arguments always were.
      {{"tovcomp", "--HELP"}, CommandLineRequest::Run},
      {{"tovcomp", "-H"}, CommandLineRequest::Run},
      {{"tovcomp", "-v"}, CommandLineRequest::Run},
      {{"tovcomp", "--help="}, CommandLineRequest::Run},
      {{"tovcomp", "-hV"}, CommandLineRequest::Run},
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
