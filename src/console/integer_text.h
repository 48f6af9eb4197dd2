// The decimal text of a number as the screen prints it: a sign position (a
// blank, or a minus sign) and the digits of the magnitude.
#pragma once

#include <cstdint>
#include <string>

// " 0", " 32767", "-32768"; for every 16-bit value exactly the text of the
// 16-bit rule, and the same form for any wider count.
std::string IntegerText(std::int64_t number);
