// SPDX-License-Identifier: MIT
// The modes of tovdump that read one database as a stream of records: the
// database back as its source (plain or UTF-8), as JSON, as CSV, and the
// layout check. Each answers with tovdump's exit status.
#pragma once

#include "dump/dump_options.h"

// The source, --json or --csv: the whole output, or nothing and the reasons.
int DumpDatabase(const DumpOptions& options);
// --check: every fault on standard output, then a summary line. A database
// marked unfinished by its run is said to be one, and is not sound.
int CheckDatabaseFile(const DumpOptions& options);
