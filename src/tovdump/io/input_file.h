// SPDX-License-Identifier: MIT
// An input operand of tovdump: a file named on the command line, or "-" for
// standard input. Ordinary files, pipes and named pipes are read (a named
// pipe waits for its writer, as with cat); a folder or a device is refused.
#pragma once

#include <cstddef>
#include <string>

#include "platform/system/file_identity.h"
#include "platform/system/file_system.h"
#include "tovdump/base/failure.h"

// The operand that stands for standard input (and, after -o, standard output).
inline constexpr char StandardStreamOperand[] = "-";

struct InputFile {
  std::string name;  // as messages name it: the operand, or "standard input"
  OpenFile owned;    // a named file's descriptor; standard input is not ours to close
  int fd = -1;
  FileIdentity identity;
};

// The name of an operand in messages.
std::string OperandName(const std::string& operand);
// Opens `operand` for reading into `input`; a refusal or failure is about the
// input's name. With `missing`, it tells whether the failure was that no
// file has the name.
Failure OpenInputFile(const std::string& operand, InputFile& input, bool* missing = nullptr);
// Whether the kind of file may be read as an input: the refusal when not.
Failure RefusalOfKind(FileKind kind);
// Every byte of the input into `bytes`, refusing more than `limit` bytes as
// soon as one more is read; a failure is about the input's name.
Failure ReadAllInput(InputFile& input, std::size_t limit, std::string& bytes);
