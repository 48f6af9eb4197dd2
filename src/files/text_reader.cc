// SPDX-License-Identifier: MIT
#include "files/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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
// Room after the buffer's blocks: a field's copy of a line reads FieldReach
// bytes from the line's start, which may lie past the data read.
constexpr std::size_t BufferSlack = FieldReach;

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

// `count` bytes moved as a few overlapping moves of fixed width, for the
// counts of a record's field (up to 72): the compiler makes a copy of any other
// small count a string instruction whose start alone costs more.
template <std::size_t Width>
void MoveFixed(char* to, const unsigned char* from) {
  unsigned char bytes[Width];
  std::memcpy(bytes, from, Width);
  std::memcpy(to, bytes, Width);
}

[[gnu::always_inline]] inline void CopyShort(char* to, const unsigned char* from,
                                             std::size_t count) {
  if (count >= 32) {
    if (count > 96) {
      std::memcpy(to, from, count);
      return;
    }
    MoveFixed<32>(to, from);
    if (count > 64) MoveFixed<32>(to + 32, from + 32);
    MoveFixed<32>(to + count - 32, from + count - 32);
  } else if (count >= 16) {
    MoveFixed<16>(to, from);
    MoveFixed<16>(to + count - 16, from + count - 16);
  } else if (count >= 8) {
    MoveFixed<8>(to, from);
    MoveFixed<8>(to + count - 8, from + count - 8);
  } else if (count >= 4) {
    MoveFixed<4>(to, from);
    MoveFixed<4>(to + count - 4, from + count - 4);
  } else if (count != 0) {
    to[0] = static_cast<char>(from[0]);
    to[count / 2] = static_cast<char>(from[count / 2]);
    to[count - 1] = static_cast<char>(from[count - 1]);
  }
}

// Where the line's text goes: its first `width` bytes into a field with room
// for FieldReach bytes, the rest only measured.
struct FieldText {
  char* field;
  std::size_t width;
  std::size_t kept = 0;
  std::size_t length = 0;
  std::size_t Length() const { return length; }
  // A whole line at once, from a buffer with FieldReach bytes readable at
  // `from`: copied in fixed moves as wide as the field, past its kept bytes.
  [[gnu::always_inline]] void AppendWholeLine(const unsigned char* from, std::size_t count) {
    if (width > 48) {
      MoveFixed<FieldReach>(field, from);
    } else {
      MoveFixed<48>(field, from);
    }
    kept = std::min(count, width);
    length = count;
  }
  [[gnu::always_inline]] void Append(const unsigned char* from, std::size_t count) {
    if (kept < width) {
      std::size_t taken = std::min(count, width - kept);
      CopyShort(field + kept, from, taken);
      kept += taken;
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
[[gnu::always_inline]] inline void Append(Text& text, const unsigned char* from, std::size_t count,
                                          CallSite site) {
  if (text.Length() + count > LongestLine) RaiseFatalError(IllegalFunctionCall, site);
  try {
    text.Append(from, count);
  } catch (const std::bad_alloc&) {
    RaiseFatalError(OutOfStringSpace, site);
  }
}

}  // namespace

// Waits, stoppably, until a read of a slow source (a pipe) would return at
// once: whoever shows the run's progress is told first, so that the screen
// shows the last line read, and F10 or a redraw wakes the wait.
void TextReader::AwaitSlowSource() {
  int fd = file_.Descriptor();
  while (!InputReady(fd)) {
    if (beforeSlowRead_) beforeSlowRead_();
    WaitForInputOrKeyActivity(fd);
    CheckAbortKey();
  }
}

// One read of one block, behind the bytes already in the buffer.
FileResult TextReader::ReadBlock() {
  // Every block is a step boundary, so that F10 ends the run inside a line
  // of any length (a pipe that never ends, a line of dropped NULs).
  CheckAbortKey();
  for (;;) {
    if (!ordinary_) AwaitSlowSource();
    FileResult got = ReadFileBlock(file_.Descriptor(), buffer_.get() + fill_, capacity_);
    // A pipe whose bytes another reader took first, or that was emptied
    // between the wait and the read.
    if (got.error != EAGAIN) return got;
  }
}

// Makes a byte available at `position_`; false at the end of the data.
bool TextReader::FillBuffer(CallSite from) {
  if (ended_) return false;
  if (position_ < fill_) return true;
  if (heldError_ != 0) RaiseFatalError(ErrorNumberForErrno(FileStep::ReadBlock, heldError_), from);
  if (heldEnd_) {
    ended_ = true;
    return false;
  }
  fill_ = 0;
  position_ = 0;
  for (std::size_t block = 0; block < blocksAhead_; ++block) {
    FileResult got = ReadBlock();
    if (got.Failed() && fill_ == 0) {
      RaiseFatalError(ErrorNumberForErrno(FileStep::ReadBlock, got.error), from);
    }
    if (got.Failed()) {
      heldError_ = got.error;
      break;
    }
    if (got.value == 0) {
      ended_ = fill_ == 0;
      heldEnd_ = !ended_;
      break;
    }
    fill_ += static_cast<std::size_t>(got.value);
    // A short block: the end is next, and its read comes in turn.
    if (static_cast<std::size_t>(got.value) < capacity_) break;
  }
  return !ended_;
}

// Takes the next byte; false at the end of the data. A 0x1A stays the next
// byte and ends the data.
bool TextReader::TakeByte(unsigned char& byte, CallSite from) {
  if (!ByteAvailable(from)) return false;
  byte = buffer_[position_];
  if (byte == EndMarker) {
    ended_ = true;
    return false;
  }
  ++position_;
  return true;
}

template <typename Text>
inline void TextReader::ReadLine(Text& text, CallSite site) {
  // The usual line, a CR within the first bytes with no stop or LF before
  // it, in one look and one append, when the buffer holds the byte after the
  // CR. Its length is far below the longest line's.
  if (!ended_) {
    const unsigned char* line = buffer_.get() + position_;
    std::size_t length = PlainLineLength(line, fill_ - position_);
    if (length < PlainLineLook) {
      if constexpr (requires { text.AppendWholeLine(line, length); }) {
        text.AppendWholeLine(line, length);
      } else {
        Append(text, line, length, site);
      }
      position_ += length + 1;
      // As after any CR: an LF directly behind belongs to the line end, and
      // an end marker ends the data.
      if (buffer_[position_] == LF) {
        ++position_;
      } else if (buffer_[position_] == EndMarker) {
        ended_ = true;
      }
      return;
    }
  }
  ReadLineByRuns(text, site);
}

template <typename Text>
[[gnu::noinline]] void TextReader::ReadLineByRuns(Text& text, CallSite site) {
  if (!ByteAvailable(site) || buffer_[position_] == EndMarker) {
    ended_ = true;
    RaiseFatalError(InputPastEndOfFile, site);
  }
  // The bytes that stay in the line are gathered as runs of the buffer and
  // appended in one step each: only a dropped NUL, the line's end and the end
  // of the buffer break a run. LFs, and a CR straight after an LF, stay in it.
  bool afterLf = false;
  while (ByteAvailable(site)) {
    const unsigned char* buffer = buffer_.get();
    const unsigned char* end = buffer + fill_;
    const unsigned char* run = buffer + position_;
    const unsigned char* at = run;
    for (;;) {
      at = FindLineStop(at, end, afterLf);
      if (at == end) break;
      unsigned char byte = *at;
      // A NUL, the end marker, or a CR that ends the line.
      Append(text, run, static_cast<std::size_t>(at - run), site);
      position_ = static_cast<std::size_t>(at - buffer);
      if (byte == EndMarker) {
        ended_ = true;
        return;
      }
      ++position_;
      if (byte == CR) {
        // An LF directly behind belongs to this line end; any other byte is
        // put back, the first of the next line.
        unsigned char next;
        if (TakeByte(next, site) && next != LF) --position_;
        return;
      }
      afterLf = false;  // a dropped NUL ends a run of LFs
      run = ++at;
    }
    Append(text, run, static_cast<std::size_t>(end - run), site);
    position_ = fill_;
  }
}

// A reader of `capacity`-byte blocks with no file yet, its buffer still to come.
TextReader::TextReader(std::size_t capacity, std::size_t blocksAhead)
    : capacity_(capacity), bufferBlocks_(std::max<std::size_t>(blocksAhead, 1)) {}

// Puts the open `file` into this reader, with the buffer empty; `ordinary`
// says whether it is an ordinary file, never slow to read.
void TextReader::ReadFrom(OpenFile file, bool ordinary) {
  file_ = std::move(file);
  ordinary_ = ordinary;
  blocksAhead_ = ordinary_ ? bufferBlocks_ : 1;
  fill_ = 0;
  position_ = 0;
  ended_ = false;
  heldEnd_ = false;
  heldError_ = 0;
}

// Opens `name` into this reader, from its first byte, with the buffer empty.
void TextReader::OpenInto(const char* name, CallSite from) {
  // A named pipe is opened without waiting for its writer; the reads wait.
  FileResult opened = OpenFileForReadingWithoutWaiting(name);
  if (opened.Failed()) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::OpenForReading, opened.error), from);
  }
  OpenFile file(static_cast<int>(opened.value));
  // A device's bytes may never end, and a run must: text comes from a file
  // or a pipe.
  OpenFileKind kind = KindOfOpenFile(file.Descriptor());
  if (kind == OpenFileKind::Device) RaiseFatalError(PathFileAccessError, from);
  ReadFrom(std::move(file), kind == OpenFileKind::Ordinary);
}

// Room for the blocks read ahead from an ordinary file; a pipe uses only the
// first, whose pages alone are ever touched. The reader's end closes the file
// when the buffer cannot be had.
void TextReader::TakeBuffer(CallSite from) {
  buffer_.reset(new (std::nothrow) unsigned char[capacity_ * bufferBlocks_ + BufferSlack]);
  if (!buffer_) RaiseFatalError(OutOfMemory, from);
}

TextReader OpenTextReader(const char* name, std::size_t capacity, CallSite from,
                          std::size_t blocksAhead) {
  CheckAbortKey();
  TextReader reader(capacity, blocksAhead);
  reader.OpenInto(name, from);
  reader.TakeBuffer(from);
  return reader;
}

TextReader OpenTextReaderOn(OpenFile file, std::size_t capacity, CallSite from,
                            std::size_t blocksAhead) {
  CheckAbortKey();
  TextReader reader(capacity, blocksAhead);
  bool ordinary = IsOrdinaryFile(file.Descriptor());
  reader.ReadFrom(std::move(file), ordinary);
  reader.TakeBuffer(from);
  return reader;
}

void ReopenTextReader(TextReader& reader, const char* name, CallSite from) {
  CheckAbortKey();
  reader.file_.Close();  // read only: nothing can be lost at the close
  reader.OpenInto(name, from);
}

bool TextReader::AtEndAfterBuffer(CallSite from) {
  if (!ByteAvailable(from)) return true;
  if (buffer_[position_] == EndMarker) {
    ended_ = true;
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
  reader.ReadLine(text, from);
  return text.length;
}

std::size_t ReadTextLineIntoField(TextReader& reader, char* field, std::size_t width,
                                  CallSite from) {
  CheckAbortKey();
  FieldText text{field, width};
  reader.ReadLine(text, from);
  return text.length;
}

void SkipTextLine(TextReader& reader, CallSite from) {
  CheckAbortKey();
  MeasuredText text;
  reader.ReadLine(text, from);
}

void CloseTextReader(TextReader& reader) {
  CheckAbortKey();
  reader.file_.Close();  // read only: nothing can be lost at the close
}
