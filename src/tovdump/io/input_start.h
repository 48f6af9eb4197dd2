// SPDX-License-Identifier: MIT
// The first bytes of an input, looked at before it is read: what kind of
// file it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tovdump/base/failure.h"
#include "tovdump/io/input_file.h"

// The first bytes of the input, at most `count`, into `start`, with its
// position put back to its start; a failure to read them or to go back is
// about the input's name. For an ordinary file (or a pipe already held in
// one) only: a pipe's bytes, once read, are gone.
Failure ReadStartOfInput(InputFile& input, std::size_t count, std::string& start);
// Whether a file that starts with `start` is a database: empty, or starting
// with a NUL byte or with the number of record 1 (01 00), which no source
// written by hand starts with.
bool StartsAsDatabase(std::string_view start);
