// SPDX-License-Identifier: MIT
// A file read as text: the byte rules of a line, in blocks of the reader's
// capacity, one read a block.
//
// A line ends at a CR, and the first LF directly after that CR belongs to the
// line end. Any other LF is a character of the line, and so is a CR directly
// after such an LF. NUL bytes are dropped wherever they stand. The data ends
// at the file's physical end or before its first 0x1A.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/call_site.h"
#include "platform/system/file_system.h"

// The read state of one file opened as text; it owns the file and its buffer,
// and its end closes the file.
struct TextReader {
  OpenFile file;                            // open for reading only
  std::size_t capacity = 0;                 // size of one read: a block
  std::size_t blocksAhead = 1;              // blocks read before their lines are used
  std::size_t bufferBlocks = 1;             // blocks the buffer holds
  std::unique_ptr<unsigned char[]> buffer;  // capacity * bufferBlocks bytes
  std::size_t fill = 0;                     // valid bytes in the buffer
  std::size_t position = 0;                 // next byte to deliver
  bool ended = false;                       // never cleared while open
  bool ordinary = true;                     // an ordinary file, never slow to read
  // What a read ahead met after the blocks before it: the file's end, or a
  // read's errno. Each comes into effect when those blocks are used up,
  // where a reader of one block at a time would have met it.
  bool heldEnd = false;
  int heldError = 0;
  // Called before each wait for a file that is not ordinary (a pipe) to
  // have bytes; may be empty. The wait itself ends on F10 (the abort key's
  // check follows it) and on a redraw request.
  std::function<void()> beforeSlowRead;
};

// The longest line: a line that grows to 32767 bytes ends the run.
inline constexpr std::size_t LongestLine = 32766;
// The block a question source is read in, by the compiler and by the
// programs that read a source as it does: one read of 15000 bytes.
inline constexpr std::size_t SourceBlockSize = 15000;

// Each operation makes the abort key's check on entry. A failure throws
// FatalError with the operation's error number and the call site `from`.

// Opens the existing file `name` for reading, with an empty buffer. An
// ordinary file is read `blocksAhead` blocks at a time, each its own read of
// `capacity` bytes, before their lines are used; any other file one block at
// a time, as its bytes come.
TextReader OpenTextReader(const char* name, std::size_t capacity, CallSite from = CallSite::Here(),
                          std::size_t blocksAhead = 1);
// As OpenTextReader, for the file `file` that is already open, read from
// where it stands; the reader takes it over and closes it at its end.
TextReader OpenTextReaderOn(OpenFile file, std::size_t capacity,
                            CallSite from = CallSite::Here(), std::size_t blocksAhead = 1);
// Closes the reader's file if it is open and opens `name` in its place, from
// its first byte, in the same buffer: a second pass over a file takes no new
// buffer, whose pages the first pass has already touched.
void ReopenTextReader(TextReader& reader, const char* name, CallSite from = CallSite::Here());
// True when no byte is left before the end of the data; looks one byte ahead.
bool TextReaderAtEnd(TextReader& reader, CallSite from = CallSite::Here());
// The next line into `line`; fails with "Input past end of file" when the
// data has already ended, and with "Illegal function call" when the line
// reaches 32767 bytes.
void ReadTextLine(TextReader& reader, std::string& line, CallSite from = CallSite::Here());
// As ReadTextLine, keeping only the line's first `keep` bytes in `line`, for a
// pass that needs no more of it; the whole line is still read, and the length
// rule holds for all of it. Returns the line's whole length.
std::size_t ReadTextLineStart(TextReader& reader, std::string& line, std::size_t keep,
                              CallSite from = CallSite::Here());
// As ReadTextLine, for a pass that needs only the line's end, not its text.
void SkipTextLine(TextReader& reader, CallSite from = CallSite::Here());
// Closes the file; nothing is written.
void CloseTextReader(TextReader& reader);
