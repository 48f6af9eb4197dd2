// --stats FILE: the counts of a database or a source, as text or JSON. FILE
// is taken for a database when it is empty or starts with the number of
// record 1 (the bytes 01 00, which no source starts with), and for a source
// otherwise; from standard input or a pipe, which cannot be looked at first,
// it is taken for a database.
#pragma once

#include "dump/dump_options.h"

int CountQuestions(const DumpOptions& options);
