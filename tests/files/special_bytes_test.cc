#include "files/special_bytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every special byte at every position of buffers of every length around the
// scan's block sizes, with ordinary bytes of every other value around it.
TEST(FindSpecialByte, FindsTheFirstSpecialByteWhereverItStands) {
  std::vector<unsigned char> ordinary;
  for (int b = 0; b < 256; ++b) {
    if (b != 0x0D && b != 0x0A && b != 0x00 && b != 0x1A)
      ordinary.push_back(static_cast<unsigned char>(b));
  }
  for (std::size_t length = 0; length <= 140; ++length) {
    std::vector<unsigned char> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
      bytes[i] = ordinary[(i * 7 + length) % ordinary.size()];
    const unsigned char* begin = bytes.data();
    EXPECT_EQ(FindSpecialByte(begin, begin + length), begin + length) << "none in " << length;
    for (unsigned char special : {0x0D, 0x0A, 0x00, 0x1A}) {
      for (std::size_t at = 0; at < length; ++at) {
        unsigned char kept = bytes[at];
        bytes[at] = special;
        if (at + 1 < length) bytes[length - 1] = 0x0A;  // a later one must not win
        ASSERT_EQ(FindSpecialByte(begin, begin + length), begin + at)
            << "byte " << int(special) << " at " << at << " of " << length;
        bytes[at] = kept;
        if (at + 1 < length)
          bytes[length - 1] = ordinary[((length - 1) * 7 + length) % ordinary.size()];
      }
    }
  }
}

}  // namespace
