// tovdump: reads a question database back as its source or as JSON, checks a
// database, and checks a source before tovcomp runs on it.
#include "dump/dump_program.h"

int main(int argc, char** argv) {
  return RunDumpProgram(argc, argv);
}
