#include "files/text_reader.h"

#include <new>

#include "driver/fatal_error.h"
#include "files/special_bytes.h"
#include "platform/error_numbers.h"
#include "platform/file_system.h"

namespace {

constexpr unsigned char CR = 0x0D;
constexpr unsigned char LF = 0x0A;
constexpr unsigned char NUL = 0x00;
constexpr unsigned char EndMarker = 0x1A;

// Makes a byte available at `position`; false at the end of the data.
bool FillBuffer(TextReader& reader, CallSite from) {
  if (reader.ended) return false;
  if (reader.position < reader.fill) return true;
  FileResult got = ReadFileBlock(reader.file, reader.buffer.get(), reader.capacity);
  if (got.Failed()) RaiseFatalError(ErrorNumberForErrno(FileStep::ReadBlock, got.error), from);
  if (got.value == 0) {
    reader.ended = true;
    return false;
  }
  reader.fill = static_cast<std::size_t>(got.value);
  reader.position = 0;
  return true;
}

// Takes the next byte; false at the end of the data. A 0x1A stays the next
// byte and ends the data.
bool TakeByte(TextReader& reader, unsigned char& byte, CallSite from) {
  if (!FillBuffer(reader, from)) return false;
  byte = reader.buffer[reader.position];
  if (byte == EndMarker) {
    reader.ended = true;
    return false;
  }
  ++reader.position;
  return true;
}

void PutBackByte(TextReader& reader) { --reader.position; }

// Where the line's text goes: kept in a string, or only measured.
struct KeptText {
  std::string& line;
  std::size_t Length() const { return line.size(); }
  void Append(const unsigned char* from, std::size_t count) {
    line.append(reinterpret_cast<const char*>(from), count);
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
  if (!FillBuffer(reader, site) || reader.buffer[reader.position] == EndMarker) {
    reader.ended = true;
    RaiseFatalError(InputPastEndOfFile, site);
  }
  for (;;) {
    // State Normal: copy the run of ordinary characters up to the next special
    // byte in one step.
    if (!FillBuffer(reader, site)) return;
    const unsigned char* start = reader.buffer.get() + reader.position;
    const unsigned char* end = reader.buffer.get() + reader.fill;
    const unsigned char* stop = FindSpecialByte(start, end);
    if (stop != start) {
      Append(text, start, static_cast<std::size_t>(stop - start), site);
      reader.position += static_cast<std::size_t>(stop - start);
    }
    if (stop == end) continue;

    unsigned char byte;
    if (!TakeByte(reader, byte, site)) return;  // the end marker
    if (byte == NUL) continue;
    if (byte == CR) {
      // The line ends; an LF directly behind belongs to this line end.
      unsigned char next;
      if (TakeByte(reader, next, site) && next != LF) PutBackByte(reader);
      return;
    }
    // An LF is a character, and so is every LF or CR directly after it (state AfterLf).
    Append(text, &byte, 1, site);
    for (;;) {
      if (!TakeByte(reader, byte, site)) return;
      if (byte == NUL) break;
      Append(text, &byte, 1, site);
      if (byte != LF) break;
    }
  }
}

}  // namespace

TextReader OpenTextReader(const char* name, std::size_t capacity, CallSite from) {
  FileResult opened = OpenFileForReading(name);
  if (opened.Failed()) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::OpenForReading, opened.error), from);
  }
  TextReader reader;
  reader.file = static_cast<int>(opened.value);
  reader.capacity = capacity;
  reader.buffer.reset(new (std::nothrow) unsigned char[capacity]);
  if (!reader.buffer) {
    CloseFile(reader.file);
    RaiseFatalError(OutOfMemory, from);
  }
  return reader;
}

bool TextReaderAtEnd(TextReader& reader, CallSite from) {
  if (!FillBuffer(reader, from)) return true;
  if (reader.buffer[reader.position] == EndMarker) {
    reader.ended = true;
    return true;
  }
  return false;
}

void ReadTextLine(TextReader& reader, std::string& line, CallSite from) {
  line.clear();
  KeptText text{line};
  ReadLine(reader, text, from);
}

void SkipTextLine(TextReader& reader, CallSite from) {
  MeasuredText text;
  ReadLine(reader, text, from);
}

void CloseTextReader(TextReader& reader) {
  CloseFile(reader.file);
  reader.file = -1;
}
