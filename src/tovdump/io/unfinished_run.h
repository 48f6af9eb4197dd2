// SPDX-License-Identifier: MIT
// A database input that a run of the compiler did not finish (it carries the
// run's unfinished mark, files/unfinished_mark.h: a full disk, a failure, a
// kill or F10 stopped the compile pass), and the words --check, --stats,
// --diff and --list say it in. Its records may well be whole and numbered:
// only the mark tells, and only while the file is as the run left it.
#pragma once

#include <cstdint>
#include <string>

#include "tovdump/base/failure.h"
#include "tovdump/io/input_file.h"

enum class UnfinishedRun {
  No,          // no mark, or a file changed since its run stopped (a database copied over it)
  Yes,         // as the run that did not finish left it
  EndUnknown,  // the run was ended before it could say how it left the file (SIGKILL)
};

// What the input's mark says, in the attribute or in the marker beside a
// named file, or the failure to look, about the input. An input that cannot
// carry one (a pipe, a file system without extended attributes and no
// marker) has none.
Failure LookForUnfinishedRun(const InputFile& input, UnfinishedRun& run);
// "written by a run that did not finish: N records", told of a run whose end
// is unknown as "...did not finish, unless copied over since: N records".
std::string UnfinishedRunText(UnfinishedRun run, std::uint64_t records);
