// SPDX-License-Identifier: MIT
#include "tovdump/io/output_spool.h"

#include <cstring>
#include <memory>

#include "platform/system/environment.h"
#include "platform/system/file_replacement.h"
#include "tovdump/io/write_bytes.h"

namespace {

// Kept in memory up to this many bytes.
constexpr std::size_t HeldInMemory = 4 * 1024 * 1024;
constexpr std::size_t CopyBlock = 64 * 1024;

}  // namespace

Failure OutputSpool::Write(std::string_view bytes) {
  if (!overflow_.IsOpen() && held_.size() + bytes.size() <= HeldInMemory) {
    held_ += bytes;
    return {};
  }
  if (!overflow_.IsOpen()) {
    FileResult created = CreateUnnamedFile(TemporaryFolder());
    if (created.Failed()) {
      return std::string("cannot hold the output in ") + TemporaryFolder() + ": " +
             std::strerror(created.error);
    }
    overflow_ = OpenFile(static_cast<int>(created.value));
    Failure failure = WriteEveryByte(overflow_.Descriptor(), held_);
    held_.clear();
    held_.shrink_to_fit();
    if (failure) return std::string("cannot hold the output: ") + failure.Cause();
  }
  Failure failure = WriteEveryByte(overflow_.Descriptor(), bytes);
  return !failure ? failure : "cannot hold the output: " + failure.Cause();
}

Failure OutputSpool::CopyTo(int fd) {
  if (!overflow_.IsOpen()) return WriteEveryByte(fd, held_);
  FileResult rewound = SetFilePosition(overflow_.Descriptor(), 0);
  if (rewound.Failed()) return std::strerror(rewound.error);
  auto block = std::make_unique<char[]>(CopyBlock);
  for (;;) {
    FileResult got = ReadFileBlock(overflow_.Descriptor(), block.get(), CopyBlock);
    if (got.Failed()) return std::strerror(got.error);
    if (got.value == 0) return {};
    Failure failure =
        WriteEveryByte(fd, std::string_view(block.get(), static_cast<std::size_t>(got.value)));
    if (failure) return failure;
  }
}
