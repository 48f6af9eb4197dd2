// SPDX-License-Identifier: MIT
// --diff OLD NEW: what changed between two sound databases, on standard
// output. Exit status as diff's: 0 the same, 1 they differ, 2 trouble.
#pragma once

#include <string>

// The databases `older` and `newer` ("-": standard input); the report as
// JSON with `json`, its texts decoded from code page 437 with `utf8`.
int DiffDatabases(const std::string& older, const std::string& newer, bool json, bool utf8);
