// The bytes waiting for standard output, in one block that grows when it must.
// The prints add a few bytes to it many thousand times a run, so an append is
// one copy with no call into the string library on its way.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

class OutputBlock {
 public:
  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > capacity_ - size_) Grow(bytes.size());
    std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  // Room for `capacity` bytes in all, taken now.
  void Reserve(std::size_t capacity);
  std::string_view Bytes() const { return {data_.get(), size_}; }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  void Clear() { size_ = 0; }

 private:
  // Room for `more` bytes after the ones held.
  void Grow(std::size_t more);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
