// SPDX-License-Identifier: MIT
#include "platform/terminal/key_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/system/key_activity.h"

namespace {

using namespace std::chrono_literals;

KeyPress Letter(unsigned char c) {
  return KeyPress{{c, 0}, 1};
}

class KeyQueueTest : public testing::Test {
 protected:
  void SetUp() override { DiscardQueuedKeys(); }
  void TearDown() override { DiscardQueuedKeys(); }
};

TEST_F(KeyQueueTest, KeysComeOutOldestFirstAndOnce) {
  KeyPress key{};
  EXPECT_FALSE(TakeQueuedKey(key));
  ASSERT_TRUE(QueueKey(Letter('a')));
  ASSERT_TRUE(QueueKey(KeyPress{{0, 59}, 2}));
  ASSERT_TRUE(TakeQueuedKey(key));
  EXPECT_EQ(key.length, 1);
  EXPECT_EQ(key.bytes[0], 'a');
  ASSERT_TRUE(TakeQueuedKey(key));
  EXPECT_EQ(key.length, 2);
  EXPECT_EQ(key.bytes[0], 0);
  EXPECT_EQ(key.bytes[1], 59);
  EXPECT_FALSE(TakeQueuedKey(key));
}

// Round and round the ring: a full queue refuses the next key and keeps the
// ones it holds, wherever in the ring they stand.
TEST_F(KeyQueueTest, AFullQueueDropsTheNewKey) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (std::size_t i = 0; i < KeyQueueCapacity; ++i) {
      ASSERT_TRUE(QueueKey(Letter(static_cast<unsigned char>('a' + i))));
    }
    EXPECT_FALSE(QueueKey(Letter('!')));
    KeyPress key{};
    for (std::size_t i = 0; i < KeyQueueCapacity; ++i) {
      ASSERT_TRUE(TakeQueuedKey(key));
      EXPECT_EQ(key.bytes[0], 'a' + i);
    }
    EXPECT_FALSE(TakeQueuedKey(key));
    ASSERT_TRUE(QueueKey(Letter('x')));  // moves the ring's start on
    ASSERT_TRUE(TakeQueuedKey(key));
  }
}

TEST_F(KeyQueueTest, DiscardForgetsEveryWaitingKey) {
  QueueKey(Letter('a'));
  QueueKey(Letter('b'));
  DiscardQueuedKeys();
  KeyPress key{};
  EXPECT_FALSE(TakeQueuedKey(key));
  QueueKey(Letter('c'));
  ASSERT_TRUE(TakeQueuedKey(key));
  EXPECT_EQ(key.bytes[0], 'c');
}

// One thread fills while another takes (the ring promises no less than a
// signal handler needs): every key arrives, in order, none twice.
TEST_F(KeyQueueTest, OneWriterAndOneReaderLoseNothing) {
  constexpr int Keys = 200000;
  // A ring that lost a key would keep the reader waiting: both sides give up
  // after a generous while, which only a failing test reaches.
  auto deadline = std::chrono::steady_clock::now() + 20s;
  std::atomic<bool> givenUp{false};
  std::thread writer([&] {
    for (int i = 0; i < Keys && !givenUp; ++i) {
      KeyPress key{{static_cast<unsigned char>(i & 0xFF), static_cast<unsigned char>(i >> 8)}, 2};
      while (!QueueKey(key) && !givenUp) std::this_thread::yield();
    }
  });
  std::vector<int> received;
  received.reserve(Keys);
  KeyPress key{};
  while (received.size() < static_cast<std::size_t>(Keys) && !givenUp) {
    if (TakeQueuedKey(key)) {
      received.push_back(key.bytes[0] | (key.bytes[1] << 8));
    } else {
      std::this_thread::yield();
      givenUp = std::chrono::steady_clock::now() > deadline;
    }
  }
  writer.join();
  ASSERT_EQ(received.size(), static_cast<std::size_t>(Keys)) << "keys lost";
  for (int i = 0; i < Keys; ++i) ASSERT_EQ(received[static_cast<std::size_t>(i)], i & 0xFFFF);
  EXPECT_FALSE(TakeQueuedKey(key));
}

// The wake-up is kept until the wait comes, so news that arrives just before
// the wait is not slept through.
TEST_F(KeyQueueTest, ActivityBeforeTheWaitIsNotLost) {
  // Standard input not watched: the wait then watches the wake-up alone.
  StartKeyActivity();
  SignalKeyActivity();
  WaitForKeyActivity(false);  // would block for ever if the news were lost
  StopKeyActivity();
  SignalKeyActivity();  // harmless once stopped
}

}  // namespace
