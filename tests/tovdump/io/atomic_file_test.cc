// SPDX-License-Identifier: MIT
// -o FILE's replacement under a failure at every one of its system calls:
// each call of a run that succeeds is made to fail in turn, and FILE is then
// either as it was with nothing left beside it (no hidden .FILE.tovdump-N),
// or, for a failure after the new file took the name, the new file alone.
#include "tovdump/io/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/faulty_file_system.h"
#include "support/scratch_folder.h"

namespace {

constexpr char Old[] = "old bytes";
constexpr char New[] = "the new file's bytes\n";

const char* const CallNames[] = {
    "open",   "read",     "write",    "seek",        "unlink",   "renameat2", "close",
    "fsync",  "setxattr", "getxattr", "removexattr", "linkat",   "fchown",    "mkostemp",
    "fchmod", "rename",   "fstat",    "stat",        "realpath",
};
static_assert(std::size(CallNames) == static_cast<std::size_t>(FaultyCall::Count));

std::vector<std::string> Names(const ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct Shape {
  const char* what;
  bool replacing;    // FILE is there before
  bool namedAtOnce;  // the folder's file system has no files without a name
};

// The first open of a replacement is the new file's (after a stat and a
// realpath, which open nothing): refused, the new file is named at once.
constexpr Fault NoUnnamedFiles{FaultyCall::Open, 1, EOPNOTSUPP};

struct Outcome {
  Failure failure;
  std::string contents;  // FILE's bytes afterwards
  bool exists = false;
  std::vector<std::string> names;
};

Outcome Replace(const Shape& shape, Fault fault) {
  ScratchFolder folder;
  if (shape.replacing) folder.Write("FILE", Old);
  Outcome outcome;
  {
    FaultyFileSystem faults(fault, shape.namedAtOnce ? NoUnnamedFiles : Fault{FaultyCall::Count});
    AtomicFile file;
    outcome.failure = file.Open(folder.PathOf("FILE"));
    if (!outcome.failure) outcome.failure = file.Write(New);
    if (!outcome.failure) outcome.failure = file.Commit();
  }
  outcome.exists = folder.Exists("FILE");
  outcome.contents = folder.Read("FILE");
  outcome.names = Names(folder);
  return outcome;
}

// How many calls of each kind a run that succeeds makes.
std::vector<int> CallsOf(const Shape& shape) {
  std::vector<int> calls;
  ScratchFolder folder;
  if (shape.replacing) folder.Write("FILE", Old);
  {
    FaultyFileSystem counting({FaultyCall::Count},
                              shape.namedAtOnce ? NoUnnamedFiles : Fault{FaultyCall::Count});
    AtomicFile file;
    EXPECT_FALSE(file.Open(folder.PathOf("FILE")));
    EXPECT_FALSE(file.Write(New));
    EXPECT_FALSE(file.Commit());
    for (int call = 0; call < static_cast<int>(FaultyCall::Count); ++call) {
      calls.push_back(FaultyFileSystem::Calls(static_cast<FaultyCall>(call)));
    }
  }
  EXPECT_EQ(folder.Read("FILE"), New);
  return calls;
}

const Shape Shapes[] = {
    {"FILE replaced, the new file without a name until linked", true, false},
    {"FILE made, linked straight under its name", false, false},
    {"FILE replaced, the new file named from the start", true, true},
    {"FILE made, the new file named from the start", false, true},
};

TEST(AtomicFile, AFailureAtAnyCallLeavesFileAsItWasAndNothingBesideIt) {
  for (const Shape& shape : Shapes) {
    SCOPED_TRACE(shape.what);
    std::vector<int> calls = CallsOf(shape);
    // The steps that must be there for the promise to be tested at all.
    EXPECT_GT(calls[static_cast<std::size_t>(FaultyCall::Sync)], 0);
    if (shape.replacing) {
      EXPECT_EQ(calls[static_cast<std::size_t>(FaultyCall::Replace)], 1);
    }
    int tried = 0;
    for (std::size_t call = 0; call < calls.size(); ++call) {
      for (int nth = 1; nth <= calls[call]; ++nth) {
        auto kind = static_cast<FaultyCall>(call);
        // The first open, on a file system without unnamed files, is
        // already the refusal that names the new file.
        if (shape.namedAtOnce && kind == FaultyCall::Open && nth == 1) continue;
        SCOPED_TRACE(std::string(CallNames[call]) + " #" + std::to_string(nth) + " fails");
        Outcome outcome = Replace(shape, {kind, nth, EIO});
        ++tried;
        bool placed = !outcome.failure ||
                      outcome.failure.Cause().starts_with("written, but the folder could not");
        if (placed) {
          // Only a step after the name was taken may fail so: the folder's sync.
          EXPECT_EQ(outcome.contents, New);
          EXPECT_EQ(outcome.names, std::vector<std::string>{"FILE"});
          continue;
        }
        EXPECT_NE(outcome.failure.Cause().find(std::strerror(EIO)), std::string::npos)
            << outcome.failure.Cause();
        EXPECT_EQ(outcome.exists, shape.replacing);
        if (shape.replacing) {
          EXPECT_EQ(outcome.contents, Old);
        }
        EXPECT_EQ(outcome.names,
                  shape.replacing ? std::vector<std::string>{"FILE"} : std::vector<std::string>{});
      }
    }
    EXPECT_GT(tried, 5);
  }
}

// A process that may not give the new file FILE's owner, nor its group (an
// ordinary user replacing a file of a group it is not in), still replaces
// FILE: the new file keeps the process's own.
TEST(AtomicFile, AnOwnerOrGroupThatMayNotBeGivenIsNoFailure) {
  struct Case {
    const char* what;
    Fault first;
    Fault second;
  };
  const Case cases[] = {
      {"the owner refused, the group given", {FaultyCall::Chown, 1, EPERM}, {FaultyCall::Count}},
      {"owner and group refused", {FaultyCall::Chown, 1, EPERM}, {FaultyCall::Chown, 2, EPERM}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    folder.Write("FILE", Old);
    Failure failure;
    {
      FaultyFileSystem faults(c.first, c.second);
      AtomicFile file;
      failure = file.Open(folder.PathOf("FILE"));
      if (!failure) failure = file.Write(New);
      if (!failure) failure = file.Commit();
    }
    EXPECT_FALSE(failure) << failure.Cause();
    EXPECT_EQ(folder.Read("FILE"), New);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"FILE"});
  }
}

}  // namespace
