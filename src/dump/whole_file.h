// Files taken in and given out whole: a database is read completely before
// anything is judged, and an output is written only once it is complete, so
// that a refusal never leaves half an output behind.
#pragma once

#include <string>
#include <string_view>

// Every byte of the file `name` into `bytes`; the answer is the cause of a
// failure in the system's words, or empty.
std::string ReadWholeFile(const char* name, std::string& bytes);
// Every byte of `bytes` to the open descriptor `fd`; the cause of a failure, or empty.
std::string WriteEveryByte(int fd, std::string_view bytes);
// `bytes` as the whole new contents of the file `name` (created when it is
// missing); the cause of a failure, or empty.
std::string WriteWholeFile(const char* name, std::string_view bytes);
