// SPDX-License-Identifier: MIT
// --lint: the lint's report of a source on standard output.
#pragma once

#include "dump/dump_options.h"

// Answers with the lint's verdict as the exit status, or 2 when the source
// cannot be read or the report cannot be written.
int LintSourceFile(const DumpOptions& options);
