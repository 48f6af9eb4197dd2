// SPDX-License-Identifier: MIT
#include "platform/system/encoding_conversion.h"

#include <iconv.h>

#include <cerrno>

namespace {

// The converter, closed however the conversion ends.
class Converter {
 public:
  explicit Converter(const char* from, const char* to = "UTF-8")
      : handle_(::iconv_open(to, from)) {}
  ~Converter() {
    if (Opened()) ::iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  // iconv_open's failure is (iconv_t)-1, not a null handle.
  bool Opened() const {
    return handle_ != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  }
  iconv_t Handle() const { return handle_; }

 private:
  iconv_t handle_;
};

}  // namespace

EncodingConversion ConvertToUtf8(const char* encoding, std::string_view input, std::string& utf8,
                                 std::size_t limit) {
  utf8.clear();
  Converter converter(encoding);
  if (!converter.Opened()) return {EncodingConversion::UnknownEncoding, 0};
  // iconv's interface takes a non-const input pointer, though it only reads.
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  // Room for the most UTF-8 the input can make (a character of four bytes
  // for each byte), or the limit if less, claimed at once: a string left to
  // grow by itself copies itself as it goes, and could claim twice the
  // limit; the room is only used as far as it is written.
  utf8.reserve(input.size() > limit / 4 ? limit : input.size() * 4);
  char block[16384];
  for (;;) {
    char* out = block;
    std::size_t outLeft = sizeof block;
    std::size_t done = ::iconv(converter.Handle(), inLeft == 0 ? nullptr : &in,
                               inLeft == 0 ? nullptr : &inLeft, &out, &outLeft);
    int why = errno;
    auto made = static_cast<std::size_t>(out - block);
    if (made > limit - utf8.size()) {
      return {EncodingConversion::TooLong, static_cast<std::size_t>(in - input.data())};
    }
    utf8.append(block, made);
    if (done != static_cast<std::size_t>(-1)) {
      if (inLeft == 0 && out == block) return {};
      continue;  // the flush call after the whole input, or more to take
    }
    if (why == E2BIG) continue;
    auto offset = static_cast<std::size_t>(in - input.data());
    if (why == EINVAL) return {EncodingConversion::CutShort, offset};
    return {EncodingConversion::InvalidInput, offset};
  }
}
