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
#include <utility>

#include "platform/base/abort_key.h"
#include "platform/base/call_site.h"
#include "platform/system/file_system.h"

// The read state of one file opened as text; it owns the file and its buffer,
// and its end closes the file. Made by OpenTextReader and read only through
// the operations below, which keep its invariants: the next byte stands at
// `position_`, at most `fill_`, itself at most the buffer's bytes; once
// `ended_` is set it stays set until a reopen; an end or a failure that a
// read ahead met is held until the bytes read before it are used up.
class TextReader {
 public:
  TextReader(TextReader&&) = default;
  TextReader& operator=(TextReader&&) = default;

  // Whether the file is open: from the open to CloseTextReader.
  bool IsOpen() const { return file_.IsOpen(); }
  // Where the blocks are read into: the same after a reopen.
  const unsigned char* Buffer() const { return buffer_.get(); }
  // `call` is made before each wait for a file that is not ordinary (a pipe)
  // to have bytes; it may be empty. The wait itself ends on F10 (the abort
  // key's check follows it) and on a redraw request.
  void SetBeforeSlowRead(std::function<void()> call) { beforeSlowRead_ = std::move(call); }

 private:
  friend TextReader OpenTextReader(const char*, std::size_t, CallSite, std::size_t);
  friend TextReader OpenTextReaderOn(OpenFile, std::size_t, CallSite, std::size_t);
  friend void ReopenTextReader(TextReader&, const char*, CallSite);
  friend bool TextReaderAtEnd(TextReader&, CallSite);
  friend std::size_t ReadTextLineStart(TextReader&, std::string&, std::size_t, CallSite);
  friend std::size_t ReadTextLineIntoField(TextReader&, char*, std::size_t, CallSite);
  friend void SkipTextLine(TextReader&, CallSite);
  friend void CloseTextReader(TextReader&);

  // The byte that ends the data wherever it stands: nothing after it is read.
  static constexpr unsigned char EndMarker = 0x1A;

  TextReader(std::size_t capacity, std::size_t blocksAhead);
  void ReadFrom(OpenFile file, bool ordinary);
  void OpenInto(const char* name, CallSite from);
  void TakeBuffer(CallSite from);
  void AwaitSlowSource();
  FileResult ReadBlock();
  bool FillBuffer(CallSite from);
  // FillBuffer's answer, with no call while the buffer holds bytes: the line
  // gathering asks for every line.
  [[gnu::always_inline]] bool ByteAvailable(CallSite from) {
    if (ended_) return false;
    return position_ < fill_ || FillBuffer(from);
  }
  bool TakeByte(unsigned char& byte, CallSite from);
  // TextReaderAtEnd's answer when the buffer has no byte before an end
  // marker to give it at once.
  bool AtEndAfterBuffer(CallSite from);
  // The next line into `text`: the usual line in one look, inline in each
  // caller, any other through ReadLineByRuns.
  template <typename Text>
  [[gnu::always_inline]] void ReadLine(Text& text, CallSite site);
  template <typename Text>
  void ReadLineByRuns(Text& text, CallSite site);

  OpenFile file_;                            // open for reading only
  std::size_t capacity_ = 0;                 // size of one read: a block
  std::size_t blocksAhead_ = 1;              // blocks read before their lines are used
  std::size_t bufferBlocks_ = 1;             // blocks the buffer holds
  std::unique_ptr<unsigned char[]> buffer_;  // capacity_ * bufferBlocks_ bytes
  std::size_t fill_ = 0;                     // valid bytes in the buffer
  std::size_t position_ = 0;                 // next byte to deliver
  bool ended_ = false;                       // never cleared while open
  bool ordinary_ = true;                     // an ordinary file, never slow to read
  // What a read ahead met after the blocks before it: the file's end, or a
  // read's errno. Each comes into effect when those blocks are used up,
  // where a reader of one block at a time would have met it.
  bool heldEnd_ = false;
  int heldError_ = 0;
  std::function<void()> beforeSlowRead_;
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
// a time, as its bytes come. A device (a terminal, /dev/zero, a disk) is
// refused with "Path/File access error": its bytes may never end.
TextReader OpenTextReader(const char* name, std::size_t capacity, CallSite from = CallSite::Here(),
                          std::size_t blocksAhead = 1);
// As OpenTextReader, for the file `file` that is already open, read from
// where it stands; the reader takes it over and closes it at its end.
TextReader OpenTextReaderOn(OpenFile file, std::size_t capacity, CallSite from = CallSite::Here(),
                            std::size_t blocksAhead = 1);
// Closes the reader's file if it is open and opens `name` in its place, from
// its first byte, in the same buffer: a second pass over a file takes no new
// buffer, whose pages the first pass has already touched.
void ReopenTextReader(TextReader& reader, const char* name, CallSite from = CallSite::Here());
// True when no byte is left before the end of the data; looks one byte ahead.
// Asked before every line of the count pass, so a byte in the buffer that is
// not the end marker answers with no call.
inline bool TextReaderAtEnd(TextReader& reader, CallSite from = CallSite::Here()) {
  CheckAbortKey();
  if (!reader.ended_ && reader.position_ < reader.fill_ &&
      reader.buffer_[reader.position_] != TextReader::EndMarker) {
    return false;
  }
  return reader.AtEndAfterBuffer(from);
}
// The next line into `line`; fails with "Input past end of file" when the
// data has already ended, and with "Illegal function call" when the line
// reaches 32767 bytes.
void ReadTextLine(TextReader& reader, std::string& line, CallSite from = CallSite::Here());
// As ReadTextLine, keeping only the line's first `keep` bytes in `line`, for a
// pass that needs no more of it; the whole line is still read, and the length
// rule holds for all of it. Returns the line's whole length.
std::size_t ReadTextLineStart(TextReader& reader, std::string& line, std::size_t keep,
                              CallSite from = CallSite::Here());
// How far ReadTextLineIntoField may write from a field's start, whatever the
// field's width (at most 72).
inline constexpr std::size_t FieldReach = 80;
// As ReadTextLineStart, with the line's first `width` bytes copied to `field`,
// for a field in a scratch record with room for FieldReach bytes from its
// start: the usual line is copied in a few fixed moves with no branch on its
// length, so that the bytes after the kept ones, up to FieldReach from the
// field's start, are left undefined. Returns the line's whole length.
std::size_t ReadTextLineIntoField(TextReader& reader, char* field, std::size_t width,
                                  CallSite from = CallSite::Here());
// As ReadTextLine, for a pass that needs only the line's end, not its text.
void SkipTextLine(TextReader& reader, CallSite from = CallSite::Here());
// Closes the file; nothing is written.
void CloseTextReader(TextReader& reader);
