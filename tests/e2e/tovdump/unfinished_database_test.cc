// SPDX-License-Identifier: MIT
// A database that its run did not finish, given to the modes that read a
// database besides --check and --stats: none takes it without a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dump_test_support.h"
#include "support/unfinished_mark_probe.h"

namespace {

TEST(UnfinishedDatabase, IsToldByDiffAndList) {
  const std::string records = MakeRecord(1, {"Q1"}) + MakeRecord(2, {"Q2"});
  const std::string refusal =
      "tovdump: DB: is not a sound database (written by a run that did not finish: 2 records), "
      "so it cannot be compared (see tovdump --check)\n";
  struct {
    const char* why;
    std::vector<std::string> args;
    int status;
    std::string errors;
  } cases[] = {
      // A side must be a sound database, as one with faults must.
      {"--diff, the new side", {"--diff", "OLD", "DB"}, 2, refusal},
      {"--diff, the old side", {"--diff", "DB", "OLD"}, 2, refusal},
      // Listed for the reader, then said, with the status of a file that stops short.
      {"--list",
       {"--list", "DB"},
       1,
       "tovdump: DB: written by a run that did not finish: 2 records\n"},
  };
  // The same whichever form the mark takes: the attribute, or the marker
  // beside the file where the file system takes none.
  for (bool marker : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.why) + (marker ? ", the marker" : ", the attribute"));
      ScratchFolder folder;
      folder.Write("DB", records);
      folder.Write("OLD", records);
      if (marker) {
        PlantMarker(folder.PathOf("DB"), true);
      } else {
        PlantEndedMark(folder.PathOf("DB"));
      }
      CommandResult run = RunTovdump(c.args, folder.Path());
      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.errors, c.errors);
      if (c.args.front() == "--list") {
        EXPECT_NE(run.output.find("Q2"), std::string::npos) << run.output;
      }
    }
  }
  // Unmarked, the same records are a database like any other.
  ScratchFolder folder;
  folder.Write("DB", records);
  folder.Write("OLD", records);
  EXPECT_EQ(RunTovdump({"--diff", "OLD", "DB"}, folder.Path()).status, 0);
  EXPECT_EQ(RunTovdump({"--list", "DB"}, folder.Path()).status, 0);
}

}  // namespace
