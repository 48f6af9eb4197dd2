// SPDX-License-Identifier: MIT
// --lint: the lint's report of a source on standard output.
#pragma once

#include <string>

// What to lint.
struct LintRequest {
  std::string source;  // "-": standard input
};

// The request's source. Answers with the lint's verdict as the exit status,
// or 2 when the source cannot be read or the report cannot be written.
int LintSourceFile(const LintRequest& request);
