// SPDX-License-Identifier: MIT
// A question source read line by line with the compiler's own reader: the
// one place where tovdump calls the reader of the files layer, so the one
// place where the FatalError it throws is caught and becomes a value.
#pragma once

#include <functional>
#include <string>

#include "platform/system/file_system.h"
#include "tovdump/base/expected.h"

// Where the reading of a source ended.
enum class SourceEnd {
  AtEnd,        // every line was read
  LineTooLong,  // at a line of 32767 bytes or more, where the compiler stops
};

// Gives every line of the source at `path` to `each` in turn (which may take
// the line's bytes); the failure to read it is in the reader's words, not yet
// about anything.
Expected<SourceEnd> ReadSourceLines(const char* path,
                                    const std::function<void(std::string& line)>& each);
// The same for the file `source` that is already open, read from where it
// stands; the reader takes it over and closes it.
Expected<SourceEnd> ReadSourceLines(OpenFile source,
                                    const std::function<void(std::string& line)>& each);
