// SPDX-License-Identifier: MIT
// tovcomp's -h, --help, -V and --version: recognised wherever they stand,
// nothing else; and the version the title shows.
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <regex>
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

// The title's release number, then the build's commit where it is not the
// tagged release.
TEST(CommandLine, TheVersionIsTheTitlesReleaseAndTheBuildsCommit) {
  std::string line = VersionLine();
  EXPECT_TRUE(
      std::regex_match(line, std::regex(R"(tovcomp \d+\.\d+(\+git\d{8}\.[0-9a-f]{4,})?\n)")))
      << line;
  std::string version = line.substr(8, line.find_first_of("+\n") - 8);
  EXPECT_EQ(" v" + version, VersionText) << line;
}

}  // namespace
