// SPDX-License-Identifier: MIT
#include "tovdump/io/input_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

Failure OpenOperand(const std::string& operand, InputFile& input, bool* missing);
Failure ReadEveryByte(InputFile& input, std::size_t limit, std::string& bytes);

// "larger than 64 MiB, more than any ..."
std::string TooLarge(std::size_t limit, const char* what) {
  return "larger than " + std::to_string(limit / (1024 * 1024)) + " MiB, more than any " + what +
         " can hold";
}

}  // namespace

std::string OperandName(const std::string& operand) {
  return operand == StandardStreamOperand ? "standard input" : operand;
}

Failure RefusalOfKind(FileKind kind) {
  switch (kind) {
    case FileKind::Directory:
      return std::strerror(EISDIR);
    case FileKind::Device:
      return "a device, not a file of questions";
    case FileKind::Ordinary:
    case FileKind::Pipe:
    case FileKind::Other:
      break;
  }
  return {};
}

Failure OpenInputFile(const std::string& operand, InputFile& input, bool* missing) {
  input.name = OperandName(operand);
  if (missing != nullptr) *missing = false;
  return OpenOperand(operand, input, missing).About(input.name);
}

Failure ReadAllInput(InputFile& input, std::size_t limit, std::string& bytes) {
  return ReadEveryByte(input, limit, bytes).About(input.name);
}

namespace {

Failure OpenOperand(const std::string& operand, InputFile& input, bool* missing) {
  if (operand == StandardStreamOperand) {
    input.fd = STDIN_FILENO;
  } else {
    FileResult opened = OpenFileForReading(operand.c_str());
    if (opened.Failed()) {
      if (missing != nullptr) *missing = opened.error == ENOENT;
      return std::strerror(opened.error);
    }
    input.owned = OpenFile(static_cast<int>(opened.value));
    input.fd = input.owned.Descriptor();
  }
  FileResult known = IdentifyOpenFile(input.fd, input.identity);
  if (known.Failed()) return std::strerror(known.error);
  return RefusalOfKind(input.identity.kind);
}

Failure ReadEveryByte(InputFile& input, std::size_t limit, std::string& bytes) {
  bytes.clear();
  // An ordinary file is read into room for all of it (and one byte more, to
  // see its end) at once; a pipe's room grows as it gives more.
  off_t length = input.identity.kind == FileKind::Ordinary ? FileLength(input.fd) : -1;
  std::size_t room =
      length >= 0 ? std::min(static_cast<std::size_t>(length), limit) + 1 : BlockSize;
  bytes.reserve(room);
  for (;;) {
    std::size_t had = bytes.size();
    // Room doubles, and the last step goes straight to the limit and one byte
    // more: a small step past a full room would make the string double its
    // room again, and hold both rooms at once.
    if (had == room) room = room * 2 >= limit ? limit + 1 : std::max(room * 2, BlockSize);
    bytes.resize(room);
    FileResult got = ReadFileBlock(input.fd, bytes.data() + had, room - had);
    bytes.resize(had + (got.Failed() ? 0 : static_cast<std::size_t>(got.value)));
    if (got.Failed()) return std::strerror(got.error);
    if (got.value == 0) return {};
    if (bytes.size() > limit) return TooLarge(limit, "question bank");
  }
}

}  // namespace
