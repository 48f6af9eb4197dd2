// A file read as text: the byte rules of a line, in blocks of the reader's
// capacity.
//
// A line ends at a CR, and the first LF directly after that CR belongs to the
// line end. Any other LF is a character of the line, and so is a CR directly
// after such an LF. NUL bytes are dropped wherever they stand. The data ends
// at the file's physical end or before its first 0x1A.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/call_site.h"

struct TextReader {
  int file = -1;                            // open for reading only
  std::size_t capacity = 0;                 // size of the read buffer
  std::unique_ptr<unsigned char[]> buffer;  // capacity bytes
  std::size_t fill = 0;                     // valid bytes in the buffer
  std::size_t position = 0;                 // next byte to deliver
  bool ended = false;                       // never cleared while open
  bool ordinary = true;                     // an ordinary file, never slow to read
};

// The longest line: a line that grows to 32767 bytes ends the run.
inline constexpr std::size_t LongestLine = 32766;

// Opens the existing file `name` for reading, with an empty buffer.
TextReader OpenTextReader(const char* name, std::size_t capacity,
                          CallSite from = CallSite::Here());
// True when no byte is left before the end of the data; looks one byte ahead.
bool TextReaderAtEnd(TextReader& reader, CallSite from = CallSite::Here());
// The next line into `line`; ends the run with "Input past end of file" when
// the data has already ended.
void ReadTextLine(TextReader& reader, std::string& line, CallSite from = CallSite::Here());
// As ReadTextLine, for a pass that needs only the line's end, not its text.
void SkipTextLine(TextReader& reader, CallSite from = CallSite::Here());
// Closes the file; nothing is written.
void CloseTextReader(TextReader& reader);
