// SPDX-License-Identifier: MIT
// The opening of a mode that reads one input and writes one output (the
// source, JSON, CSV, the import): the input first, then the output, which
// may not be the input itself. The one way those modes start.
#pragma once

#include <string>

#include "tovdump/base/failure.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/input_file.h"

struct InputAndOutput {
  InputFile input;
  DumpOutput output;
};

// Opens the operand `input`, then the -o operand `output` (empty or "-":
// standard output), into `files`. `refusal`, when the mode already holds one
// against the input, is told once the input is open, about the input, and
// the output is then not opened.
Failure OpenInputAndOutput(const std::string& input, const std::string& output,
                           InputAndOutput& files, Failure refusal = {});
