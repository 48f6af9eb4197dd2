// SPDX-License-Identifier: MIT
// --list: every question of a database or a source, for a person to read
// (in a terminal or through a pager), or with --as-stored as each record
// holds it. A file is taken for a database or a source as --stats takes it.
// Answers with tovdump's exit status.
#pragma once

#include <string>

// What to list, and how.
struct ListRequest {
  std::string operand;    // the database or source; "-": standard input
  bool asStored = false;  // --as-stored: each question as its record holds it
};

// The questions of the request's operand on standard output; 1 when the
// file is cut short of a whole question or record, or cannot be read.
int ListQuestions(const ListRequest& request);
