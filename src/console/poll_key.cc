/*
 * Makes one take a call, from the key queue or standard input, and returns the result as a string.
 */
#include "console/poll_key.h"

#include "driver/end_of_run.h"
#include "platform/console_facts.h"
#include "platform/key_queue.h"
#include "platform/standard_streams.h"

std::string PollKey() {
  if (StandardInputIsConsole) {
    KeyPress key{};
    if (!TakeQueuedKey(key)) return {};
    // The explicit length keeps a leading 0 byte, which would otherwise end the text.
    return std::string(reinterpret_cast<const char*>(key.bytes), key.length);
  }
  unsigned char byte = 0;
  switch (TakeStandardInputByte(byte)) {
    case InputByte::Byte:
      return std::string(1, static_cast<char>(byte));
    case InputByte::End:
      EndRun();  // the exit status stays what it is
    case InputByte::Nothing:
      break;
  }
  return {};
}
