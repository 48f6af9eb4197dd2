#include "driver/fatal_error.h"

#include <gtest/gtest.h>

#include "driver/end_of_run.h"
#include "support/run_end.h"

namespace {

TEST(FatalErrorReport, NamesTheMessageTheModuleAndAFourByFourHexAddress) {
  EXPECT_EQ(FatalErrorReport(53, {0x000A, 0xBEEF}),
            "File not found in module TOVCOMP  at address 000A:BEEF");
  EXPECT_EQ(FatalErrorReport(75, {0, 0}),
            "Path/File access error in module TOVCOMP  at address 0000:0000");
  // The longest report line the program can print fits a row of 80 columns.
  EXPECT_EQ(FatalErrorReport(75, {0xFFFF, 0xFFFF}).size(), 62u);
  EXPECT_EQ(FatalErrorReport(0, {1, 2}), "Unprintable error in module TOVCOMP  at address 0001:0002");
  EXPECT_EQ(FatalErrorReport(99, {1, 2}),
            "Unprintable error in module TOVCOMP  at address 0001:0002");
}

TEST(RaiseFatalError, WritesTheReportBetweenLineEndsAndLeavesStatus255) {
  int status = -1;
  RunEnd end = RunStep([&] {
    try {
      RaiseFatalError(61, CallSite{"src/files/question_database.cc", 0x2A});
    } catch (const RunEnded& ended) {
      status = ended.status;
      throw;
    }
  });
  EXPECT_EQ(end.errorNumber, 61);
  EXPECT_EQ(status, 255);
  FailureAddress at = FailureAddressOf(CallSite{"src/files/question_database.cc", 0x2A});
  EXPECT_EQ(end.output, "\r\n" + FatalErrorReport(61, at) + "\r\n");
  EXPECT_EQ(at.offset, 0x2A);
}

TEST(FailureAddressOf, TellsCallSitesApart) {
  CallSite first = CallSite::Here();
  CallSite second = CallSite::Here();
  FailureAddress a = FailureAddressOf(first), b = FailureAddressOf(second);
  EXPECT_TRUE(a.segment != b.segment || a.offset != b.offset);
  FailureAddress elsewhere = FailureAddressOf(CallSite{"src/driver/program_flow.cc", first.line});
  EXPECT_NE(a.segment, elsewhere.segment) << "the same line in another file";
}

}  // namespace
