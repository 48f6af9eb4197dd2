// SPDX-License-Identifier: MIT
#include "tovdump/import/split_mix64.h"

std::uint64_t SplitMix64::Next() {
  state_ += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::uint64_t SplitMix64::Below(std::uint64_t bound) {
  // 2^64 mod bound: the values under it are the ones a plain remainder would
  // give one time too many.
  std::uint64_t uneven = (0 - bound) % bound;
  for (;;) {
    std::uint64_t value = Next();
    if (value >= uneven) return value % bound;
  }
}
