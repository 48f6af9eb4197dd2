// SPDX-License-Identifier: MIT
#include "files/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "files/line_stop.h"
#include "platform/base/abort_key.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"
#include "platform/system/key_activity.h"

namespace {

constexpr unsigned char CR = 0x0D;
constexpr unsigned char LF = 0x0A;
constexpr unsigned char EndMarker = 0x1A;

// Waits, stoppably, until a read of a slow source (a pipe) would return at
// once: whoever shows the run's progress is told first, so that the screen
// shows the last line read, and F10 or a redraw wakes the wait.
void AwaitSlowSource(TextReader& reader) {
  int fd = reader.file.Descriptor();
  while (!InputReady(fd)) {
    if (reader.beforeSlowRead) reader.beforeSlowRead();
    WaitForInputOrKeyActivity(fd);
    CheckAbortKey();
  }
}

// One read of one block, behind the bytes already in the buffer.
FileResult ReadBlock(TextReader& reader) {
  // Every block is a step boundary, so that F10 ends the run inside a line
  // of any length (a device that never ends, a line of dropped NULs).
  CheckAbortKey();
  for (;;) {
    if (!reader.ordinary) AwaitSlowSource(reader);
    FileResult got =
        ReadFileBlock(reader.file.Descriptor(), reader.buffer.get() + reader.fill, reader.capacity);
    // A pipe whose bytes another reader took first, or that was emptied
    // between the wait and the read.
    if (got.error != EAGAIN) return got;
  }
}

// Makes a byte available at `position`; false at the end of the data.
bool FillBuffer(TextReader& reader, CallSite from) {
  if (reader.ended) return false;
  if (reader.position < reader.fill) return true;
  if (reader.heldError != 0) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::ReadBlock, reader.heldError), from);
  }
  if (reader.heldEnd) {
    reader.ended = true;
    return false;
  }
  reader.fill = 0;
  reader.position = 0;
  for (std::size_t block = 0; block < reader.blocksAhead; ++block) {
    FileResult got = ReadBlock(reader);
    if (got.Failed() && reader.fill == 0) {
      RaiseFatalError(ErrorNumberForErrno(FileStep::ReadBlock, got.error), from);
    }
    if (got.Failed()) {
      reader.heldError = got.error;
      break;
    }
    if (got.value == 0) {
      reader.ended = reader.fill == 0;
      reader.heldEnd = !reader.ended;
      break;
    }
    reader.fill += static_cast<std::size_t>(got.value);
    // A short block: the end is next, and its read comes in turn.
    if (static_cast<std::size_t>(got.value) < reader.capacity) break;
  }
  return !reader.ended;
}

// FillBuffer's answer, with no call while the buffer holds bytes: the line
// gathering asks for every line.
[[gnu::always_inline]] inline bool ByteAvailable(TextReader& reader, CallSite from) {
  if (reader.ended) return false;
  return reader.position < reader.fill || FillBuffer(reader, from);
}

// Takes the next byte; false at the end of the data. A 0x1A stays the next
// byte and ends the data.
bool TakeByte(TextReader& reader, unsigned char& byte, CallSite from) {
  if (!ByteAvailable(reader, from)) return false;
  byte = reader.buffer[reader.position];
  if (byte == EndMarker) {
    reader.ended = true;
    return false;
  }
  ++reader.position;
  return true;
}

void PutBackByte(TextReader& reader) {
  --reader.position;
}

// Where the line's text goes: its first `keep` bytes kept in a string, or
// only measured. The length counts the whole line either way.
struct KeptText {
  std::string& line;
  std::size_t keep;
  std::size_t length = 0;
  std::size_t Length() const { return length; }
  void Append(const unsigned char* from, std::size_t count) {
    if (line.size() < keep) {
      line.append(reinterpret_cast<const char*>(from), std::min(count, keep - line.size()));
    }
    length += count;
  }
};

struct MeasuredText {
  std::size_t length = 0;
  std::size_t Length() const { return length; }
  void Append(const unsigned char*, std::size_t count) { length += count; }
};

template <typename Text>
void Append(Text& text, const unsigned char* from, std::size_t count, CallSite site) {
  if (text.Length() + count > LongestLine) RaiseFatalError(IllegalFunctionCall, site);
  try {
    text.Append(from, count);
  } catch (const std::bad_alloc&) {
    RaiseFatalError(OutOfStringSpace, site);
  }
}

template <typename Text>
void ReadLine(TextReader& reader, Text& text, CallSite site) {
  if (!ByteAvailable(reader, site) || reader.buffer[reader.position] == EndMarker) {
    reader.ended = true;
    RaiseFatalError(InputPastEndOfFile, site);
  }
  // The bytes that stay in the line are gathered as runs of the buffer and
  // appended in one step each: only a dropped NUL, the line's end and the end
  // of the buffer break a run. LFs, and a CR straight after an LF, stay in it.
  bool afterLf = false;
  while (ByteAvailable(reader, site)) {
    const unsigned char* buffer = reader.buffer.get();
    const unsigned char* end = buffer + reader.fill;
    const unsigned char* run = buffer + reader.position;
    const unsigned char* at = run;
    for (;;) {
      at = FindLineStop(at, end, afterLf);
      if (at == end) break;
      unsigned char byte = *at;
      // A NUL, the end marker, or a CR that ends the line.
      Append(text, run, static_cast<std::size_t>(at - run), site);
      reader.position = static_cast<std::size_t>(at - buffer);
      if (byte == EndMarker) {
        reader.ended = true;
        return;
      }
      ++reader.position;
      if (byte == CR) {
        // An LF directly behind belongs to this line end.
        unsigned char next;
        if (TakeByte(reader, next, site) && next != LF) PutBackByte(reader);
        return;
      }
      afterLf = false;  // a dropped NUL ends a run of LFs
      run = ++at;
    }
    Append(text, run, static_cast<std::size_t>(end - run), site);
    reader.position = reader.fill;
  }
}

// Puts the open `file` into `reader`, with the buffer empty.
void ReadFrom(TextReader& reader, OpenFile file) {
  reader.file = std::move(file);
  reader.ordinary = IsOrdinaryFile(reader.file.Descriptor());
  reader.blocksAhead = reader.ordinary ? reader.bufferBlocks : 1;
  reader.fill = 0;
  reader.position = 0;
  reader.ended = false;
  reader.heldEnd = false;
  reader.heldError = 0;
}

// Opens `name` into `reader`, from its first byte, with the buffer empty.
void OpenInto(TextReader& reader, const char* name, CallSite from) {
  // A named pipe is opened without waiting for its writer; the reads wait.
  FileResult opened = OpenFileForReadingWithoutWaiting(name);
  if (opened.Failed()) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::OpenForReading, opened.error), from);
  }
  ReadFrom(reader, OpenFile(static_cast<int>(opened.value)));
}

// A reader of `capacity`-byte blocks with no file yet, its buffer still to come.
TextReader EmptyReader(std::size_t capacity, std::size_t blocksAhead) {
  TextReader reader;
  reader.capacity = capacity;
  reader.bufferBlocks = std::max<std::size_t>(blocksAhead, 1);
  return reader;
}

// Room for the blocks read ahead from an ordinary file; a pipe uses only the
// first, whose pages alone are ever touched. The reader's end closes the file
// when the buffer cannot be had.
void TakeBuffer(TextReader& reader, CallSite from) {
  reader.buffer.reset(new (std::nothrow) unsigned char[reader.capacity * reader.bufferBlocks]);
  if (!reader.buffer) RaiseFatalError(OutOfMemory, from);
}

}  // namespace

TextReader OpenTextReader(const char* name, std::size_t capacity, CallSite from,
                          std::size_t blocksAhead) {
  CheckAbortKey();
  TextReader reader = EmptyReader(capacity, blocksAhead);
  OpenInto(reader, name, from);
  TakeBuffer(reader, from);
  return reader;
}

TextReader OpenTextReaderOn(OpenFile file, std::size_t capacity, CallSite from,
                            std::size_t blocksAhead) {
  CheckAbortKey();
  TextReader reader = EmptyReader(capacity, blocksAhead);
  ReadFrom(reader, std::move(file));
  TakeBuffer(reader, from);
  return reader;
}

void ReopenTextReader(TextReader& reader, const char* name, CallSite from) {
  CheckAbortKey();
  reader.file.Close();  // read only: nothing can be lost at the close
  OpenInto(reader, name, from);
}

bool TextReaderAtEnd(TextReader& reader, CallSite from) {
  CheckAbortKey();
  if (!ByteAvailable(reader, from)) return true;
  if (reader.buffer[reader.position] == EndMarker) {
    reader.ended = true;
    return true;
  }
  return false;
}

void ReadTextLine(TextReader& reader, std::string& line, CallSite from) {
  ReadTextLineStart(reader, line, LongestLine, from);
}

std::size_t ReadTextLineStart(TextReader& reader, std::string& line, std::size_t keep,
                              CallSite from) {
  CheckAbortKey();
  line.clear();
  KeptText text{line, keep};
  ReadLine(reader, text, from);
  return text.length;
}

void SkipTextLine(TextReader& reader, CallSite from) {
  CheckAbortKey();
  MeasuredText text;
  ReadLine(reader, text, from);
}

void CloseTextReader(TextReader& reader) {
  CheckAbortKey();
  reader.file.Close();  // read only: nothing can be lost at the close
}
