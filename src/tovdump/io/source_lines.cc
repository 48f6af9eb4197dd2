// SPDX-License-Identifier: MIT
#include "tovdump/io/source_lines.h"

#include <utility>

#include "files/text_reader.h"
#include "platform/base/error_messages.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"

namespace {

// Every line of the reader that `open` makes, the reader's FatalError made a value.
Expected<SourceEnd> ReadLines(const std::function<TextReader()>& open,
                              const std::function<void(std::string& line)>& each) {
  // The reader is made inside the try, so that a FatalError from opening the source is caught like
  // one from reading it.
  try {
    TextReader reader = open();
    std::string line;
    while (!TextReaderAtEnd(reader)) {
      ReadTextLine(reader, line);
      each(line);
    }
    CloseTextReader(reader);
  } catch (const FatalError& failure) {
    // This number stands for a line that is too long, which is a way to end and not a Failure; the
    // lines before it have already been given to `each`.
    if (failure.number == IllegalFunctionCall) return SourceEnd::LineTooLong;
    return Failure(std::string(ErrorMessage(failure.number)));
  }
  return SourceEnd::AtEnd;
}

}  // namespace

Expected<SourceEnd> ReadSourceLines(const char* path,
                                    const std::function<void(std::string& line)>& each) {
  return ReadLines([&] { return OpenTextReader(path, SourceBlockSize); }, each);
}

Expected<SourceEnd> ReadSourceLines(OpenFile source,
                                    const std::function<void(std::string& line)>& each) {
  // ReadLines calls `open` once and before it returns, so the captured `source` is still alive and
  // may be moved from.
  return ReadLines([&] { return OpenTextReaderOn(std::move(source), SourceBlockSize); }, each);
}
