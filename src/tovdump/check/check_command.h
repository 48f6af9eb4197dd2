// SPDX-License-Identifier: MIT
// --check: the layout check of one database, read as a stream of records.
// Answers with tovdump's exit status.
#pragma once

#include <string>

// Every fault of the database `input` ("-": standard input) on standard
// output, then a summary line. A database marked unfinished by its run is
// said to be one, and is not sound.
int CheckDatabaseFile(const std::string& input);
