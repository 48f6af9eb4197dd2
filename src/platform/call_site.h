// Where in the program an operation was called from: the file and line of the
// call, taken by a default argument at the caller.
#pragma once

struct CallSite {
  const char* file;
  unsigned line;

  static constexpr CallSite Here(const char* file = __builtin_FILE(),
                                 unsigned line = __builtin_LINE()) {
    return CallSite{file, line};
  }
};
