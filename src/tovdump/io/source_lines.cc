// SPDX-License-Identifier: MIT
#include "tovdump/io/source_lines.h"

#include "files/text_reader.h"
#include "platform/base/error_messages.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"

Expected<SourceEnd> ReadSourceLines(const char* path,
                                    const std::function<void(std::string& line)>& each) {
  try {
    TextReader reader = OpenTextReader(path, SourceBlockSize);
    std::string line;
    while (!TextReaderAtEnd(reader)) {
      ReadTextLine(reader, line);
      each(line);
    }
    CloseTextReader(reader);
  } catch (const FatalError& failure) {
    if (failure.number == IllegalFunctionCall) return SourceEnd::LineTooLong;
    return Failure(std::string(ErrorMessage(failure.number)));
  }
  return SourceEnd::AtEnd;
}
