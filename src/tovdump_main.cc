// SPDX-License-Identifier: MIT
// tovdump: reads a question database back as its source, JSON or CSV, checks
// a database, checks a source before tovcomp runs on it, makes a source from
// a spreadsheet or UTF-8 text, compares the records of two banks (a database,
// or a source or spreadsheet as a run would compile it) and counts what a bank
// holds.
#include "tovdump/command_line/dump_program.h"

int main(int argc, char** argv) {
  return RunDumpProgram(argc, argv);
}
