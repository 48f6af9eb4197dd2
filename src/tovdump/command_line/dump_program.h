// SPDX-License-Identifier: MIT
// tovdump, the companion of tovcomp: reads a question database back as its
// source, as JSON or as CSV, checks a database's records, checks a source
// before a run, makes a source from a spreadsheet or UTF-8 text, compares two
// databases and counts what a database or source holds.
#pragma once

// The whole program: the command line in, the exit status out. No failure
// leaves it as an exception.
int RunDumpProgram(int argc, const char* const* argv);
