// SPDX-License-Identifier: MIT
#include "console/output_block.h"

#include <algorithm>

void OutputBlock::Reserve(std::size_t capacity) {
  if (capacity > capacity_) Grow(capacity - size_);
}

void OutputBlock::Grow(std::size_t more) {
  // Doubling keeps the copying over many appends linear; a full block of 256 asked for 300 more
  // becomes 556, not 512.
  std::size_t capacity = std::max({size_ + more, 2 * capacity_, std::size_t{256}});
  std::unique_ptr<char[]> data(new char[capacity]);
  if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}
