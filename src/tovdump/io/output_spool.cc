// SPDX-License-Identifier: MIT
#include "tovdump/io/output_spool.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/system/environment.h"
#include "platform/system/file_replacement.h"
#include "tovdump/io/write_bytes.h"
#include "tovdump/records/format_limits.h"

namespace {

// Kept in memory up to a whole bank's source, so that an import never
// spools; longer outputs (a database as JSON or in UTF-8) go to the file.
constexpr std::size_t HeldInMemory = LargestSource;
constexpr std::size_t CopyBlock = 64 * 1024;
constexpr std::size_t HeldPiece = LargePageSize;

}  // namespace

// Pieces are filled in order, so only the last can be part full: with two and a half pieces held,
// the third write is half of HeldPiece.
Failure OutputSpool::WriteHeld(int fd) {
  for (std::size_t piece = 0; piece < held_.size(); ++piece) {
    std::size_t size = std::min(HeldPiece, heldBytes_ - piece * HeldPiece);
    if (Failure failure = WriteEveryByte(fd, std::string_view(held_[piece].get(), size))) {
      return failure;
    }
  }
  return {};
}

// Bytes stay in memory while the sum fits HeldInMemory; the first write that would pass it moves
// everything to the unnamed file and follows it there.
Failure OutputSpool::Write(std::string_view bytes) {
  // No input makes more: past this, something reads without bound.
  if (bytes.size() > LargestOutput - total_) {
    return "cannot hold the output: more than " + std::to_string(LargestOutput / (1024 * 1024)) +
           " MiB, more than any database gives";
  }
  // Counted only after the check above, so total_ never passes LargestOutput and the unsigned
  // subtraction there cannot wrap.
  total_ += bytes.size();
  // Once the file is open, later writes must go to it however small they are: heldBytes_ is 0
  // again by then, and bytes put in memory would lose their place in the order.
  if (!overflow_.IsOpen() && heldBytes_ + bytes.size() <= HeldInMemory) {
    while (!bytes.empty()) {
      std::size_t used = heldBytes_ % HeldPiece;
      // An offset of 0 means either that there is no piece yet or that the last one is full; both
      // need a new piece.
      if (used == 0 && heldBytes_ == held_.size() * HeldPiece) {
        held_.push_back(AllocateLargePageBlock(HeldPiece));
      }
      std::size_t part = std::min(bytes.size(), HeldPiece - used);
      std::memcpy(held_.back().get() + used, bytes.data(), part);
      heldBytes_ += part;
      bytes.remove_prefix(part);
    }
    return {};
  }
  if (!overflow_.IsOpen()) {
    FileResult created = CreateUnnamedFile(TemporaryFolder());
    if (created.Failed()) {
      return std::string("cannot hold the output in ") + TemporaryFolder() + ": " +
             std::strerror(created.error);
    }
    overflow_ = OpenFile(static_cast<int>(created.value));
    // The held bytes go first, before those of this call, to keep the output's order.
    Failure failure = WriteHeld(overflow_.Descriptor());
    held_.clear();
    held_.shrink_to_fit();
    heldBytes_ = 0;
    if (failure) return std::string("cannot hold the output: ") + failure.Cause();
  }
  Failure failure = WriteEveryByte(overflow_.Descriptor(), bytes);
  return !failure ? failure : "cannot hold the output: " + failure.Cause();
}

// Held memory can be delivered once, since it is given back whether or not the write succeeded.
Failure OutputSpool::CopyTo(int fd) {
  if (!overflow_.IsOpen()) {
    Failure failure = WriteHeld(fd);
    // Delivered: the memory goes back at once, not at the end of the run.
    held_.clear();
    held_.shrink_to_fit();
    heldBytes_ = 0;
    return failure;
  }
  // The writes left the position at the file's end, so reading starts by going back.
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
