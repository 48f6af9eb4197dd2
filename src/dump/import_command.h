// SPDX-License-Identifier: MIT
// --import: a question source made from a spreadsheet's CSV or TSV, or from
// the seven-line format in UTF-8, written whole or not at all.
#pragma once

#include "dump/dump_options.h"

int ImportQuestions(const DumpOptions& options);
