// SPDX-License-Identifier: MIT
#include "files/line_stop.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "files/line_stop_scans.h"

namespace {

// The rule one byte at a time, as the reader's state table states it.
std::size_t ReferenceStop(const unsigned char* bytes, std::size_t length, bool& afterLf) {
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char b = bytes[i];
    if (b == 0x00 || b == 0x1A || (b == 0x0D && !afterLf)) return i;
    afterLf = b == 0x0A;
  }
  return length;
}

// Every scan this processor runs, and the one the reader uses.
const std::vector<NamedLineStopScan>& ScansToCompare() {
  static const std::vector<NamedLineStopScan> Scans = [] {
    std::vector<NamedLineStopScan> runnable = RunnableLineStopScans();
    runnable.push_back({"FindLineStop", FindLineStop});
    return runnable;
  }();
  return Scans;
}

// Every scan against the rule on [from, from + length), from both states.
void ExpectEveryScanAgrees(const unsigned char* from, std::size_t length) {
  const std::vector<NamedLineStopScan>& scans = ScansToCompare();
  for (bool startAfterLf : {false, true}) {
    bool expectedState = startAfterLf;
    std::size_t expected = ReferenceStop(from, length, expectedState);
    for (const NamedLineStopScan& scan : scans) {
      bool state = startAfterLf;
      const unsigned char* found = scan.scan(from, from + length, state);
      ASSERT_EQ(static_cast<std::size_t>(found - from), expected)
          << scan.name << ", length " << length << ", after LF " << startAfterLf;
      ASSERT_EQ(state, expectedState)
          << scan.name << ", length " << length << ", after LF " << startAfterLf;
    }
  }
}

// Buffers drawn from the bytes the line rules care about (CR, LF, NUL, 0x1A),
// the control bytes that do not stop a line, the bytes just around 0x1B, and
// ordinary and high bytes, at every density from clusters to long plain
// stretches; each scanned from random offsets (so every alignment) over
// random lengths (so every tail).
TEST(FindLineStop, EveryScanAgreesWithTheLineRuleOnRandomBuffers) {
  std::mt19937 random(7);
  const unsigned char ordinary[] = {'a', ' ', 'z', 0x1B, 0x1C, 0x7F, 0x80, 0xFF};
  const unsigned char rare[] = {0x0D, 0x0A, 0x0A, 0x00, 0x1A, 0x09, 0x0B, 0x19, 0x01};
  std::vector<unsigned char> bytes(4096);
  for (int sample = 0; sample < 400; ++sample) {
    // One rare byte in `spacing` on average: 1 is nothing but rare bytes, 600
    // leaves stretches of several 128-byte blocks with none.
    unsigned spacing = 1 + static_cast<unsigned>(sample) % 600;
    for (unsigned char& b : bytes) {
      b = random() % spacing == 0 ? rare[random() % sizeof rare]
                                  : ordinary[random() % sizeof ordinary];
    }
    for (int cut = 0; cut < 40; ++cut) {
      std::size_t offset = random() % bytes.size();
      std::size_t length = random() % (bytes.size() - offset + 1);
      if (cut % 4 == 0) length = std::min<std::size_t>(length, random() % 300);
      ExpectEveryScanAgrees(bytes.data() + offset, length);
    }
  }
}

// Short buffers of every length around the block sizes, mostly ordinary bytes,
// so that stops fall at every distance from the start.
TEST(FindLineStop, EveryScanAgreesOnEveryShortLength) {
  std::mt19937 random(11);
  const unsigned char alphabet[] = {'a', ' ', 0x80, 0xFF, 0x0D, 0x0A, 0x00, 0x1A, 0x09};
  for (std::size_t length = 0; length <= 300; ++length) {
    for (int sample = 0; sample < 30; ++sample) {
      std::vector<unsigned char> bytes(length);
      int spread = 1 + sample % 40;
      for (unsigned char& b : bytes) {
        b = random() % spread == 0 ? alphabet[4 + random() % 5] : alphabet[random() % 4];
      }
      ExpectEveryScanAgrees(bytes.data(), length);
    }
  }
}

// An LF as the last byte of a block and a CR as the first of the next: the CR
// is a character and the line goes on to the later CR. Every place of the pair
// crosses each scan's block edges (16, 32, 64 and 128 bytes) at least once.
TEST(FindLineStop, ACrAfterAnLfIsACharacterAtEveryBlockEdge) {
  for (std::size_t cr = 1; cr < 300; ++cr) {
    std::vector<unsigned char> bytes(400, 'x');
    bytes[cr - 1] = 0x0A;
    bytes[cr] = 0x0D;
    bytes[350] = 0x0D;  // this one ends the line
    ExpectEveryScanAgrees(bytes.data(), bytes.size());
    bool afterLf = false;
    EXPECT_EQ(FindLineStop(bytes.data(), bytes.data() + bytes.size(), afterLf), bytes.data() + 350);
  }
}

}  // namespace
