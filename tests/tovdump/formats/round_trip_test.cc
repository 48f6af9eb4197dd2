// SPDX-License-Identifier: MIT
// Compile, write back, compile again, all in this process: the second
// database is the first, byte for byte, for sources full of the bytes that
// are hardest to write back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/dump_test_support.h"
#include "tovdump/formats/source_writer.h"

namespace {

TEST(RoundTrip, InProcessOverManySources) {
  ScratchFolder folder;
  for (unsigned seed = 0; seed < 40; ++seed) {
    std::mt19937 random(seed);
    std::string first = CompileInProcess(folder, RandomSource(random, 30));
    ASSERT_EQ(first.size(), 30u * 327u) << "seed " << seed;
    std::string source;
    ASSERT_TRUE(WriteDatabaseSource(first, source).empty()) << "seed " << seed;
    ASSERT_EQ(CompileInProcess(folder, source), first) << "seed " << seed;
  }
}

}  // namespace
