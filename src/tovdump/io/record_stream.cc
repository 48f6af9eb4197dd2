// SPDX-License-Identifier: MIT
#include "tovdump/io/record_stream.h"

#include <algorithm>
#include <cstring>

#include "files/question_record.h"
#include "tovdump/records/format_limits.h"

namespace {

// Whole records per block: a read of about 64 KiB.
constexpr std::size_t BlockRecords = 200;
constexpr std::size_t BlockSize = BlockRecords * RecordLength;

}  // namespace

RecordStream::RecordStream(InputFile& input)
    : input_(input), buffer_(std::make_unique<char[]>(BlockSize)) {}

// Moves the bytes of a part record to the front and reads until the block is
// full or the input ends; a pipe may give a block in many short reads.
bool RecordStream::Refill() {
  std::size_t kept = fill_ - position_;
  std::memmove(buffer_.get(), buffer_.get() + position_, kept);
  fill_ = kept;
  position_ = 0;
  while (!ended_ && fill_ < BlockSize) {
    // One byte past the largest database is read, to tell that there is more.
    std::size_t want = std::min(BlockSize - fill_, LargestDatabase + 1 - read_);
    FileResult got = ReadFileBlock(input_.fd, buffer_.get() + fill_, want);
    if (got.Failed()) {
      failure_ = Failure(input_.name, std::strerror(got.error));
      ended_ = true;
      return false;
    }
    if (got.value == 0) ended_ = true;
    fill_ += static_cast<std::size_t>(got.value);
    read_ += static_cast<std::size_t>(got.value);
    if (read_ > LargestDatabase) {
      failure_ = Failure(input_.name, "larger than " + std::to_string(LargestDatabase) +
                                          " bytes, the most a database of " +
                                          std::to_string(MostQuestions) + " records of " +
                                          std::to_string(RecordLength) + " bytes can be");
      ended_ = true;
      return false;
    }
  }
  return fill_ >= RecordLength;
}

bool RecordStream::Next(std::string_view& record) {
  if (fill_ - position_ < RecordLength && !Refill()) return false;
  record = std::string_view(buffer_.get() + position_, RecordLength);
  position_ += RecordLength;
  ++index_;
  return true;
}
