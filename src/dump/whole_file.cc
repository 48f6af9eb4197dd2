/*
 * Moves whole files between memory and descriptors, passing failures up as strerror text.
 * WriteWholeFile leaves the writing to WriteEveryByte, which does not close the descriptor it is
 * given.
 */
#include "dump/whole_file.h"

#include <cerrno>
#include <cstring>

#include "platform/file_system.h"

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

}  // namespace

std::string ReadWholeFile(const char* name, std::string& bytes) {
  bytes.clear();
  FileResult opened = OpenFileForReading(name);
  if (opened.Failed()) return std::strerror(opened.error);
  auto fd = static_cast<int>(opened.value);
  for (;;) {
    std::size_t had = bytes.size();
    // Each block is read straight into the string's new tail, which is then trimmed to what
    // arrived. A short read is not the end; only a read of 0 bytes is.
    bytes.resize(had + BlockSize);
    FileResult got = ReadFileBlock(fd, bytes.data() + had, BlockSize);
    bytes.resize(had + (got.Failed() ? 0 : static_cast<std::size_t>(got.value)));
    if (got.Failed()) {
      CloseFile(fd);
      bytes.clear();
      return std::strerror(got.error);
    }
    if (got.value == 0) break;
  }
  CloseFile(fd);
  return {};
}

std::string WriteEveryByte(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    FileResult put = WriteFileBlock(fd, bytes.data(), bytes.size());
    if (put.Failed()) return std::strerror(put.error);
    // Without this, a write that takes nothing yet reports no error would repeat forever.
    if (put.value == 0) return std::strerror(ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(put.value));
  }
  return {};
}

std::string WriteWholeFile(const char* name, std::string_view bytes) {
  FileResult opened = OpenFileForReadWrite(name);
  if (opened.Failed()) return std::strerror(opened.error);
  auto fd = static_cast<int>(opened.value);
  // A device or pipe (say /dev/stdout) has no length to cut.
  FileResult cut = IsOrdinaryFile(fd) ? TruncateFile(fd, 0) : FileResult{};
  // A failed cut skips the write. The text is copied into `failure` before the close, which could
  // otherwise disturb strerror's buffer.
  std::string failure = cut.Failed() ? std::strerror(cut.error) : WriteEveryByte(fd, bytes);
  CloseFile(fd);
  return failure;
}
