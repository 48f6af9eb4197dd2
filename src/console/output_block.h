// SPDX-License-Identifier: MIT
// The bytes waiting for standard output, in one block that grows when it must.
// The prints add a few bytes to it many thousand times a run, so an append of
// up to 32 bytes is a pair of moves, with no call on its way.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

class OutputBlock {
 public:
  [[gnu::always_inline]] void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > capacity_ - size_) Grow(bytes.size());
    char* to = data_.get() + size_;
    const char* from = bytes.data();
    std::size_t count = bytes.size();
    // Up to 32 bytes in two moves that overlap, as wide as the count allows
    // (a counter's whole line, or its line end, is one such append).
    if (count > 32) {
      std::memcpy(to, from, count);
    } else if (count >= 16) {
      Move<16>(to, from);
      Move<16>(to + count - 16, from + count - 16);
    } else if (count >= 8) {
      Move<8>(to, from);
      Move<8>(to + count - 8, from + count - 8);
    } else if (count >= 4) {
      Move<4>(to, from);
      Move<4>(to + count - 4, from + count - 4);
    } else {
      // One to three bytes: the first, the middle and the last.
      to[0] = from[0];
      to[count / 2] = from[count / 2];
      to[count - 1] = from[count - 1];
    }
    size_ += count;
  }
  // A line of up to 32 bytes and its end of two: one look at the room and
  // fixed moves, for a counter's line.
  [[gnu::always_inline]] void AppendShortLine(std::string_view bytes, const char (&end)[3]) {
    std::size_t count = bytes.size();
    if (count > 32 || count < 16) {
      Append(bytes);
      Append({end, 2});
      return;
    }
    if (count + 2 > capacity_ - size_) Grow(count + 2);
    char* to = data_.get() + size_;
    Move<16>(to, bytes.data());
    Move<16>(to + count - 16, bytes.data() + count - 16);
    Move<2>(to + count, end);
    size_ += count + 2;
  }
  // Room for `capacity` bytes in all, taken now.
  void Reserve(std::size_t capacity);
  std::string_view Bytes() const { return {data_.get(), size_}; }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  void Clear() { size_ = 0; }

 private:
  template <std::size_t Width>
  static void Move(char* to, const char* from) {
    char bytes[Width];
    std::memcpy(bytes, from, Width);
    std::memcpy(to, bytes, Width);
  }
  // Room for `more` bytes after the ones held.
  void Grow(std::size_t more);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
