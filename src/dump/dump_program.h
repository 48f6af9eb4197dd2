// tovdump, the companion of tovcomp: reads a question database back as its
// source or as JSON, checks a database's records, and checks a source before
// a run.
#pragma once

// The whole program: the command line in, the exit status out.
int RunDumpProgram(int argc, const char* const* argv);
