// SPDX-License-Identifier: MIT
// A database input that a run of the compiler did not finish (it carries the
// run's unfinished mark: a full disk, a failure, a kill or F10 stopped the
// compile pass), and the words --check, --stats, --diff and --list say it
// in. Its records may well be whole and numbered: only the mark tells.
#pragma once

#include <cstdint>
#include <string>

#include "tovdump/base/failure.h"
#include "tovdump/io/input_file.h"

// Whether the input carries the mark, in `unfinished`, or the failure to
// look, about the input. An input that cannot carry one (a pipe, a file
// system without extended attributes) has none.
Failure LookForUnfinishedRun(const InputFile& input, bool& unfinished);
// "written by a run that did not finish: N records".
std::string UnfinishedRunText(std::uint64_t records);
