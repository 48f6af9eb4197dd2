// SPDX-License-Identifier: MIT
#include "driver/fatal_error.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "driver/end_of_run.h"
#include "driver/run_state.h"
#include "platform/base/abort_key.h"
#include "platform/base/run_stop.h"

namespace {

TEST(FatalErrorReport, NamesTheMessageTheModuleAndAFourByFourHexAddress) {
  EXPECT_EQ(FatalErrorReport(53, {0x000A, 0xBEEF}),
            "File not found in module TOVCOMP  at address 000A:BEEF");
  EXPECT_EQ(FatalErrorReport(75, {0, 0}),
            "Path/File access error in module TOVCOMP  at address 0000:0000");
  // The longest report line the program can print fits a row of 80 columns.
  EXPECT_EQ(FatalErrorReport(75, {0xFFFF, 0xFFFF}).size(), 62u);
  // Numbers without a message of their own, 0 as well as 99, still give a complete report line.
  EXPECT_EQ(FatalErrorReport(0, {1, 2}),
            "Unprintable error in module TOVCOMP  at address 0001:0002");
  EXPECT_EQ(FatalErrorReport(99, {1, 2}),
            "Unprintable error in module TOVCOMP  at address 0001:0002");
}

TEST(CallSite, TellsCallSitesApartAndNamesTheFileByItsBaseName) {
  CallSite first = CallSite::Here();
  // Must stay on a line of its own: the two sites differ only by their line numbers.
  CallSite second = CallSite::Here();
  EXPECT_NE(first.line, second.line);
  EXPECT_EQ(first.fileCode, second.fileCode);
  EXPECT_EQ(CallSite::Here("src/driver/program_flow.cc", 22).fileCode,
            CallSite::Here("program_flow.cc", 22).fileCode);
  // Pins the code itself, since it is printed as the first half of the address; a changed
  // calculation would alter the reports.
  EXPECT_EQ(CallSite::Here("program_flow.cc", 22).fileCode, 0x8ABB);
  EXPECT_NE(CallSite::Here("src/files/source_passes.cc", 1).fileCode, 0x8ABB)
      << "the same line in another file";
}

// How EndRun ends a run whose steps stop in each of the ways they can, with
// standard output redirected (so the report is the bytes written, and no
// prompt waits).
struct Ending {
  int status;
  std::string output;
};

template <typename Steps>
Ending EndRunOf(Steps steps) {
  AbortKeyTrap trap;
  RunState run;
  Ending ending;
  // Capturing starts before the console exists and ends after the inner block has destroyed it, so
  // whatever it writes at either end counts as output.
  testing::internal::CaptureStdout();
  {
    Console console(ConsoleFacts{false, false}, Drawing::ModelOnly);
    ending.status = EndRun(run, console, steps);
  }
  ending.output = testing::internal::GetCapturedStdout();
  return ending;
}

TEST(EndRun, AFailureIsReportedBetweenLineEndsWithStatus255) {
  // The site's two numbers come out as the padded address: 0x2A is printed as 002A.
  Ending ending = EndRunOf([] { RaiseFatalError(DiskFull, CallSite{0x1234, 0x2A}); });
  EXPECT_EQ(ending.status, 255);
  EXPECT_EQ(ending.output, "\r\nDisk full in module TOVCOMP  at address 1234:002A\r\n");
}

TEST(EndRun, TheOtherEndsWriteNothingAndGiveStatusZero) {
  EXPECT_EQ(EndRunOf([] {}).status, 0);
  EXPECT_EQ(EndRunOf([] {}).output, "");
  // The press is recorded after the key is armed, and the check must not return: control reaching
  // the next statement fails the test.
  Ending aborted = EndRunOf([] {
    ArmAbortKey();
    RecordAbortKeyPress();
    CheckAbortKey();
    ADD_FAILURE() << "the check takes the press";
  });
  EXPECT_EQ(aborted.status, 0);
  EXPECT_EQ(aborted.output, "");
  // Running out of input counts as an ordinary end: no report and status 0, unlike the 255 of a
  // fatal error.
  Ending inputEnded = EndRunOf([] { throw InputEnded{}; });
  EXPECT_EQ(inputEnded.status, 0);
  EXPECT_EQ(inputEnded.output, "");
}

}  // namespace
