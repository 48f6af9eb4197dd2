// SPDX-License-Identifier: MIT
// An input that is a pipe, held so that it can be looked at before it is
// read: its bytes are first copied into a file with no name in the temporary
// folder, which is then read in its place, from its first byte.
#pragma once

#include "platform/system/file_system.h"
#include "tovdump/base/failure.h"
#include "tovdump/io/input_file.h"

// Copies a pipe's bytes into `held` and makes `input` read from it; more
// than LargestHeldInput bytes (what any database or bank's text can be) are
// refused as soon as one more is read, so that a pipe that never ends does
// not fill the folder. A failure is about the input's name.
Failure HoldPipedInput(InputFile& input, OpenFile& held);
