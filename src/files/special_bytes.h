// The search for the next byte that stops a run of ordinary line characters:
// CR, LF, NUL or the end marker 0x1A.
#pragma once

// The first special byte in [from, end), or end when there is none.
const unsigned char* FindSpecialByte(const unsigned char* from, const unsigned char* end);
