// tovcomp: compiles BASEBALL.TXT into the question database TOVRANE.DAT.
// Command-line arguments are ignored.
#include "driver/program_flow.h"

int main() {
  try {
    return RunProgram();
  } catch (...) {
    // Only a fault of the program itself comes here. Caught so that the run's
    // owners have put the terminal back, then sent on to end the process.
    throw;
  }
}
