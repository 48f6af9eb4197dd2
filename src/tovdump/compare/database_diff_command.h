// SPDX-License-Identifier: MIT
// --diff OLD NEW: what changed between the records of OLD and NEW, on
// standard output, each a sound database, or a source or spreadsheet as a
// compile would make it (diff_side.h). Exit status as diff's: 0 the same,
// 1 they differ, 2 trouble.
#pragma once

#include <string>

// The sides `older` and `newer` ("-": standard input), either missing taken
// as empty with `newFile`; the report as JSON with `json`, its texts decoded
// from code page 437 with `utf8`.
int DiffDatabases(const std::string& older, const std::string& newer, bool newFile, bool json,
                  bool utf8);
