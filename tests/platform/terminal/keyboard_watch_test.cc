// SPDX-License-Identifier: MIT
#include "platform/terminal/keyboard_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/base/abort_key.h"
#include "platform/base/run_stop.h"
#include "platform/terminal/key_queue.h"

namespace {

using namespace std::chrono_literals;

// The watch reads a pipe here instead of a terminal: the bytes are the same.
class KeyboardWatchTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe2(pipe_, O_CLOEXEC), 0);
    DiscardQueuedKeys();
    ASSERT_TRUE(StartKeyboardWatch(pipe_[0]));
  }
  void TearDown() override {
    StopKeyboardWatch();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
    DiscardQueuedKeys();
  }

  // Armed, with the arming's own check taken.
  static void Arm() {
    ArmAbortKey();
    CheckAbortKey();
  }
  // Held: an F10 taken by a check, and the next check made.
  static void Hold() {
    Arm();
    RecordAbortKeyPress();
    EXPECT_THROW(CheckAbortKey(), AbortKeyTaken);
    CheckAbortKey();
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(::write(pipe_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The keys passed on, once `count` have come (or after a generous wait,
  // which only a failing test reaches).
  static std::vector<std::vector<int>> QueuedKeys(std::size_t count) {
    std::vector<std::vector<int>> keys;
    auto deadline = std::chrono::steady_clock::now() + 5s;
    KeyPress key{};
    while (keys.size() < count && std::chrono::steady_clock::now() < deadline) {
      if (TakeQueuedKey(key)) {
        keys.emplace_back(key.bytes, key.bytes + key.length);
      } else {
        std::this_thread::sleep_for(1ms);
      }
    }
    return keys;
  }

  // Types a marker key after `bytes`; once the marker has been passed on, the
  // watch has dealt with everything before it.
  std::vector<std::vector<int>> KeysFrom(std::string_view bytes, std::size_t count) {
    Type(bytes);
    Type("#");
    auto keys = QueuedKeys(count + 1);
    EXPECT_FALSE(keys.empty());
    if (!keys.empty()) {
      EXPECT_EQ(keys.back(), std::vector<int>{'#'});
      keys.pop_back();
    }
    return keys;
  }

  AbortKeyTrap trap_;  // Off at the start of each test and after it
  int pipe_[2] = {-1, -1};
};

TEST_F(KeyboardWatchTest, PassesOrdinaryKeysOn) {
  auto keys = KeysFrom("a\x03\x7f\x1b[A", 4);
  EXPECT_EQ(keys, (std::vector<std::vector<int>>{{'a'}, {3}, {8}, {0, 72}}));
  EXPECT_FALSE(gAbortKey.abortKeyHit.load());
  EXPECT_EQ(gAbortKey.stepCheckNeeded.load(), 0);
}

TEST_F(KeyboardWatchTest, F10BeforeTheArmingIsAKeyLikeAnyOther) {
  auto keys = KeysFrom("\x1b[21~", 1);
  EXPECT_EQ(keys, (std::vector<std::vector<int>>{{0, 68}}));
  EXPECT_FALSE(gAbortKey.abortKeyHit.load());
}

TEST_F(KeyboardWatchTest, F10WhileArmedIsTakenOutOfTheKeyInput) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "armed");
    AbortKeyTrap fresh;
    if (held) {
      Hold();
    } else {
      Arm();
    }
    EXPECT_EQ(gAbortKey.stepCheckNeeded.load(), 0);
    auto keys = KeysFrom("x\x1b[21;5~y", 2);
    EXPECT_EQ(keys, (std::vector<std::vector<int>>{{'x'}, {'y'}}));
    EXPECT_TRUE(gAbortKey.abortKeyHit.load());
    EXPECT_NE(gAbortKey.stepCheckNeeded.load(), 0);
  }
}

// Key repeat: many presses before the next check are one hit, and none of
// them reaches the key input.
TEST_F(KeyboardWatchTest, HeldF10IsOneHit) {
  Arm();
  std::string repeated;
  for (int i = 0; i < 40; ++i) repeated += "\x1b[21~";
  EXPECT_TRUE(KeysFrom(repeated, 0).empty());
  // The check takes the hit once; every press came before the marker, so
  // none is left for a second check.
  EXPECT_THROW(CheckAbortKey(), AbortKeyTaken);
  EXPECT_FALSE(gAbortKey.abortKeyHit.load());
}

TEST_F(KeyboardWatchTest, ASequenceSplitAcrossTwoReadsStillCounts) {
  Arm();
  Type("\x1b[2");
  std::this_thread::sleep_for(20ms);  // well inside the wait for the rest
  EXPECT_TRUE(KeysFrom("1~", 0).empty());
  EXPECT_TRUE(gAbortKey.abortKeyHit.load());
}

TEST_F(KeyboardWatchTest, ALoneEscIsPassedOnAfterTheWait) {
  Type("\x1b");
  auto keys = QueuedKeys(1);
  EXPECT_EQ(keys, (std::vector<std::vector<int>>{{27}}));
}

// A sequence that never finishes is given up on after the wait; its bytes are
// keys of their own, and a key typed afterwards is read normally.
TEST_F(KeyboardWatchTest, AnUnfinishedSequenceBecomesSeparateKeys) {
  Type("\x1b[2");
  auto keys = QueuedKeys(3);
  EXPECT_EQ(keys, (std::vector<std::vector<int>>{{27}, {'['}, {'2'}}));
  EXPECT_EQ(KeysFrom("\x1b[B", 1), (std::vector<std::vector<int>>{{0, 80}}));
}

TEST_F(KeyboardWatchTest, StopsWhileNothingIsTyped) {
  StopKeyboardWatch();  // returns although the pipe stays open and silent
  ASSERT_TRUE(StartKeyboardWatch(pipe_[0]));
}

// The open file signals its input only while watched: after the stop its
// flags are as they were and a byte typed is no signal (SIGIO's own action
// would end the process).
TEST_F(KeyboardWatchTest, StoppingPutsTheOpenFileAndTheSignalBack) {
  StopKeyboardWatch();
  int before = ::fcntl(pipe_[0], F_GETFL);
  ASSERT_TRUE(StartKeyboardWatch(pipe_[0]));
  EXPECT_NE(::fcntl(pipe_[0], F_GETFL) & O_ASYNC, 0);
  StopKeyboardWatch();
  EXPECT_EQ(::fcntl(pipe_[0], F_GETFL), before);
  struct sigaction now {};
  ASSERT_EQ(::sigaction(SIGIO, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  Type("x");
  KeyPress key{};
  EXPECT_FALSE(TakeQueuedKey(key));
  ASSERT_TRUE(StartKeyboardWatch(pipe_[0]));
  // The byte typed while nobody watched is taken by the first look.
  EXPECT_EQ(KeysFrom("", 1), (std::vector<std::vector<int>>{{'x'}}));
}

// While input streams in, the watch reads it at a timer's pace with the
// terminal's signal off; once nothing waits, or the terminal has hung up, the
// signal is on again and the timer quiet.
TEST_F(KeyboardWatchTest, AfterAStreamOfInputTheTerminalSignalsAgain) {
  auto signalling = [this] {
    auto deadline = std::chrono::steady_clock::now() + 2s;
    while ((::fcntl(pipe_[0], F_GETFL) & O_ASYNC) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  };
  std::string stream;
  for (int i = 0; i < 6; ++i) stream += "k\x1b[B";  // twelve keys: the queue holds 15
  EXPECT_EQ(KeysFrom(stream, 12).size(), 12u);
  EXPECT_TRUE(signalling()) << "after the stream";
  DiscardQueuedKeys();
  Type("zz");
  ::close(pipe_[1]);
  pipe_[1] = -1;
  EXPECT_TRUE(signalling()) << "after the hang-up";
}

TEST_F(KeyboardWatchTest, KeepsRunningAfterTheTerminalHangsUp) {
  ::close(pipe_[1]);
  pipe_[1] = -1;
  std::this_thread::sleep_for(10ms);
  StopKeyboardWatch();
}

}  // namespace
