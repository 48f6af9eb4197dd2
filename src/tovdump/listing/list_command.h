// SPDX-License-Identifier: MIT
// --list: every question of a database or a source, for a person to read
// (in a terminal or through a pager), or with --as-stored as each record
// holds it. A file is taken for a database or a source as --stats takes it.
// Answers with tovdump's exit status.
#pragma once

#include <string>

// The questions of `operand` ("-": standard input) on standard output; 1 when
// the file is cut short of a whole question or record, or cannot be read.
int ListQuestions(const std::string& operand, bool asStored);
