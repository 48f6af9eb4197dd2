// SPDX-License-Identifier: MIT
// --check: the layout check of one database, read as a stream of records.
// Answers with tovdump's exit status.
#pragma once

#include <string>

// What to check.
struct CheckRequest {
  std::string database;  // "-": standard input
};

// Every fault of the request's database on standard output, then a summary
// line. A database marked unfinished by its run is said to be one, and is
// not sound.
int CheckDatabaseFile(const CheckRequest& request);
