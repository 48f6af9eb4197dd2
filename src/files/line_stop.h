// SPDX-License-Identifier: MIT
// The search for the next byte that stops a source line's run of kept bytes:
// a NUL (dropped), the end marker 0x1A, or a CR that ends the line. LFs, and a
// CR directly after an LF, are characters of the line and do not stop it.
#pragma once

// The first stop in [from, end), or end when there is none. `afterLf` tells
// whether the byte before `from` was an LF of the line; on return it tells the
// same of the byte before the result. Made by the fastest scan the processor
// runs (line_stop_scans.h), chosen at the first call.
const unsigned char* FindLineStop(const unsigned char* from, const unsigned char* end,
                                  bool& afterLf);
