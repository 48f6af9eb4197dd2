#include "files/line_stop.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The rule one byte at a time, as the reader's state table states it.
std::size_t ReferenceStop(const std::vector<unsigned char>& bytes, bool& afterLf) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = bytes[i];
    if (b == 0x00 || b == 0x1A || (b == 0x0D && !afterLf)) return i;
    afterLf = b == 0x0A;
  }
  return bytes.size();
}

// Buffers of every length around the scan's block sizes, drawn from the
// bytes that matter (CR, LF, NUL, 0x1A) among ordinary and high bytes, with
// both states at the start.
TEST(FindLineStop, AgreesWithTheLineRuleByteByByte) {
  std::mt19937 random(7);
  const unsigned char alphabet[] = {'a', ' ', 0x80, 0xFF, 0x0D, 0x0A, 0x00, 0x1A, 0x09};
  for (std::size_t length = 0; length <= 200; ++length) {
    for (int sample = 0; sample < 60; ++sample) {
      // Mostly ordinary bytes, so that stops fall at every distance.
      std::vector<unsigned char> bytes(length);
      int rare = 1 + sample % 40;
      for (unsigned char& b : bytes) {
        b = random() % rare == 0 ? alphabet[4 + random() % 5] : alphabet[random() % 4];
      }
      for (bool startAfterLf : {false, true}) {
        bool expectedState = startAfterLf, state = startAfterLf;
        std::size_t expected = ReferenceStop(bytes, expectedState);
        const unsigned char* found = FindLineStop(bytes.data(), bytes.data() + length, state);
        ASSERT_EQ(static_cast<std::size_t>(found - bytes.data()), expected)
            << "length " << length << ", sample " << sample;
        ASSERT_EQ(state, expectedState) << "length " << length << ", sample " << sample;
      }
    }
  }
}

TEST(FindLineStop, ACrAfterAnLfSplitAcrossBlocksIsACharacter) {
  std::vector<unsigned char> bytes(100, 'x');
  bytes[15] = 0x0A;  // the last byte of the first block of sixteen
  bytes[16] = 0x0D;  // the first of the next: a character, not a line end
  bytes[40] = 0x0D;  // this one ends the line
  bool afterLf = false;
  EXPECT_EQ(FindLineStop(bytes.data(), bytes.data() + bytes.size(), afterLf), bytes.data() + 40);
  EXPECT_FALSE(afterLf);
}

}  // namespace
