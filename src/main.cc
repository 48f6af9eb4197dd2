// tovcomp: compiles BASEBALL.TXT into the question database TOVRANE.DAT.
// Command-line arguments are ignored.
#include "driver/program_flow.h"

int main() { return RunProgram(); }
