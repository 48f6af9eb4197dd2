// SPDX-License-Identifier: MIT
#include "tovdump/io/report_output.h"

#include <unistd.h>

#include "tovdump/io/write_bytes.h"

namespace {

// Gathers report text and writes it to standard output in blocks of 64 KiB or more. After a failed
// write further text is dropped, and Finish returns that failure.
constexpr std::size_t FlushSize = 64 * 1024;

}  // namespace

void ReportOutput::Flush() {
  if (!failure_) failure_ = WriteEveryByte(STDOUT_FILENO, pending_).About("standard output");
  pending_.clear();
}

void ReportOutput::Write(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= FlushSize) Flush();
}

Failure ReportOutput::Finish() {
  Flush();
  return failure_;
}
