// The key read of the screen: the next waiting key, without waiting for one.
#pragma once

#include <string>

// Empty when no key is waiting; else one byte (the key's character code), or
// two bytes, 0 and the key's PC scan code. When standard input is not the
// console: one byte of it if one is ready, and at its end the run ends.
std::string PollKey();
