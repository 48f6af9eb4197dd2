// SPDX-License-Identifier: MIT
// --diff OLD NEW: what changed between two sound databases, on standard
// output. Exit status as diff's: 0 the same, 1 they differ, 2 trouble.
#pragma once

#include "dump/dump_options.h"

int DiffDatabases(const DumpOptions& options);
