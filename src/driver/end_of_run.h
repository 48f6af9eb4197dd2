// The single exit of the program and the arrangements of the start of a run.
#pragma once

#include <cstdint>

// 0 from the start; 255 once a fatal error has been raised.
extern std::uint8_t ExitStatus;
// 0 while no fatal error has occurred; else the error number.
extern std::uint8_t RunErrorNumber;

// Thrown by EndRun and caught only by the entry point, so that the run's
// end unwinds to one place.
struct RunEnded {
  int status;
};

// Before the first step: the console facts, the terminal and the key watch.
void StartRun();
// Closes every open file, shows the key prompt after a fatal error when the
// console is used both ways, undoes the start's arrangements, and ends the
// run with ExitStatus.
[[noreturn]] void EndRun();
// What EndRun undoes, for the entry point's last line of defence: harmless
// when it has already been done.
void UndoStartOfRun();
