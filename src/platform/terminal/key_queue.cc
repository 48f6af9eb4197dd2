// SPDX-License-Identifier: MIT
#include "platform/terminal/key_queue.h"

#include <atomic>

namespace {

// One slot more than the keys it holds, so that full and empty differ.
constexpr std::size_t SlotCount = KeyQueueCapacity + 1;

// Namespace scope because the keyboard watch fills the ring from its signal
// handler.
KeyPress gSlots[SlotCount];
std::atomic<std::size_t> gReadIndex{0};   // next slot to take; moved by the reader
std::atomic<std::size_t> gWriteIndex{0};  // next slot to fill; moved by the writer

std::size_t Next(std::size_t index) {
  return (index + 1) % SlotCount;
}

}  // namespace

bool TakeQueuedKey(KeyPress& key) {
  std::size_t read = gReadIndex.load(std::memory_order_relaxed);
  if (read == gWriteIndex.load(std::memory_order_acquire)) return false;
  key = gSlots[read];
  gReadIndex.store(Next(read), std::memory_order_release);
  return true;
}

bool QueueKey(const KeyPress& key) {
  std::size_t write = gWriteIndex.load(std::memory_order_relaxed);
  std::size_t next = Next(write);
  if (next == gReadIndex.load(std::memory_order_acquire)) return false;
  gSlots[write] = key;
  gWriteIndex.store(next, std::memory_order_release);
  return true;
}

void DiscardQueuedKeys() {
  gReadIndex.store(gWriteIndex.load(std::memory_order_acquire), std::memory_order_release);
}
