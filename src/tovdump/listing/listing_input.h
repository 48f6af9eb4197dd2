// SPDX-License-Identifier: MIT
// The listing's input looked at before it is read: a pipe is first held in
// a file with no name, so that its start can be looked at and it can then be
// read from its first byte by the compiler's reader.
#pragma once

#include <string_view>

#include "platform/system/file_system.h"
#include "tovdump/base/failure.h"
#include "tovdump/io/input_file.h"

// Copies a pipe's bytes into `held` and makes `input` read from it; a
// failure is about the input's name.
Failure HoldPipedInput(InputFile& input, OpenFile& held);
// Whether a file that starts with `start` is a database: empty, or starting
// with a NUL byte or with the number of record 1 (01 00), which no source
// written by hand starts with.
bool StartsAsDatabase(std::string_view start);
