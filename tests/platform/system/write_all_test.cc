// SPDX-License-Identifier: MIT
// The one write of a whole byte string goes through the file system's seam,
// standard output's included, and a full non-blocking descriptor is waited
// for or failed as the caller asks.
#include "platform/system/write_all.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/system/standard_streams.h"
#include "support/faulty_file_system.h"

namespace {

// A pipe whose reading end the test reads back.
struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~Pipe() {
    ::close(ends[0]);
    if (ends[1] >= 0) ::close(ends[1]);
  }
  // Everything written, once the writing end is closed.
  std::string Drain() {
    ::close(ends[1]);
    ends[1] = -1;
    std::string bytes;
    char block[64];
    ssize_t got;
    while ((got = ::read(ends[0], block, sizeof block)) > 0) {
      bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes;
  }
};

TEST(WriteAllBytes, AnswersAsTheSeamDoes) {
  struct Case {
    const char* why;
    Fault fault;
    WhenFull whenFull;
    int error;          // the answer
    std::string there;  // what reached the pipe
    int writes;         // write calls made
  };
  const Case cases[] = {
      // A short write is followed by the rest.
      {"short", {FaultyCall::Write, 1, 0, 4}, WhenFull::Fail, 0, "0123456789", 2},
      // Any other failure ends the write with its errno.
      {"full disk", {FaultyCall::Write, 1, ENOSPC, 0}, WhenFull::Wait, ENOSPC, "", 1},
      // A full non-blocking descriptor is waited for, then written again...
      {"full, waited", {FaultyCall::Write, 1, EAGAIN, 0}, WhenFull::Wait, 0, "0123456789", 2},
      // ...or is a failure like any other.
      {"full, failed", {FaultyCall::Write, 1, EAGAIN, 0}, WhenFull::Fail, EAGAIN, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Pipe pipe;
    FaultyFileSystem faulty(c.fault);
    EXPECT_EQ(WriteAllBytes(pipe.ends[1], "0123456789", c.whenFull), c.error);
    EXPECT_EQ(FaultyFileSystem::Calls(FaultyCall::Write), c.writes);
    EXPECT_EQ(pipe.Drain(), c.there);
  }
}

TEST(WriteAllBytes, StandardOutputIsWrittenThroughTheSeam) {
  FaultyFileSystem faulty({FaultyCall::Write, 1, EIO, 0});
  EXPECT_EQ(WriteStandardOutput("never shown"), EIO);
  EXPECT_EQ(FaultyFileSystem::Calls(FaultyCall::Write), 1);
}

}  // namespace
