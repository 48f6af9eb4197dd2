// SPDX-License-Identifier: MIT
// A question database read as a stream of 327-byte records, a block at a
// time: memory stays the same for a database of any size, and a pipe or
// standard input is read like a file. An input longer than the largest
// database (32767 records) is refused as soon as a byte more is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tovdump/base/failure.h"
#include "tovdump/io/input_file.h"

class RecordStream {
 public:
  explicit RecordStream(InputFile& input);

  // The next whole record; false at the end of the input, or when a read
  // failed or the input is longer than any database (ReadFailure() then
  // tells why).
  [[nodiscard]] bool Next(std::string_view& record);
  // The place of the record that Next gave last, from 0.
  std::uint64_t Index() const { return index_ - 1; }
  // How many whole records Next has given.
  std::uint64_t Records() const { return index_; }
  // At the end: the bytes after the last whole record (0 to 326).
  std::size_t TailBytes() const { return fill_ - position_; }
  // The failure that ended the records, about the input; none at its end.
  const Failure& ReadFailure() const { return failure_; }

 private:
  bool Refill();

  InputFile& input_;
  std::unique_ptr<char[]> buffer_;
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  std::uint64_t index_ = 0;
  std::size_t read_ = 0;  // bytes read from the input
  bool ended_ = false;
  Failure failure_;
};
