// SPDX-License-Identifier: MIT
#include "tovdump/io/input_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

Failure OpenOperand(const std::string& operand, InputFile& input, bool* missing);
Failure ReadEveryByte(InputFile& input, std::size_t limit, std::string& bytes);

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
    default:
      return {};
  }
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
  for (;;) {
    std::size_t had = bytes.size();
    bytes.resize(had + BlockSize);
    FileResult got = ReadFileBlock(input.fd, bytes.data() + had, BlockSize);
    bytes.resize(had + (got.Failed() ? 0 : static_cast<std::size_t>(got.value)));
    if (got.Failed()) return std::strerror(got.error);
    if (got.value == 0) return {};
    if (bytes.size() > limit) {
      return "larger than " + std::to_string(limit / (1024 * 1024)) +
             " MiB, more than any question bank can hold";
    }
  }
}

}  // namespace
