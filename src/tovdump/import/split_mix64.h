// SPDX-License-Identifier: MIT
// SplitMix64, the pseudo-random generator of the answers' shuffle: a few lines
// of fixed integer arithmetic, so that a seed gives the same numbers on every
// machine, compiler and standard library, and a re-import the same source.
#pragma once

#include <cstdint>

class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  // The next number of the sequence.
  std::uint64_t Next();
  // A number from 0 to `bound` - 1, every one as likely as the others (the
  // few values that would favour the small ones are drawn again); `bound` > 0.
  std::uint64_t Below(std::uint64_t bound);

 private:
  std::uint64_t state_;
};
