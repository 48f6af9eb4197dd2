// SPDX-License-Identifier: MIT
// The reports of --check, --lint, --stats and --diff: standard output as the
// report goes, in blocks. A failed write (a full disk, /dev/full, a closed
// pipe) is kept, nothing more is written, and the run ends non-zero with it.
#pragma once

#include <string>
#include <string_view>

#include "tovdump/base/failure.h"

class ReportOutput {
 public:
  void Write(std::string_view bytes);
  // Writes what is still gathered; the first failure, about standard output.
  Failure Finish();

 private:
  void Flush();

  std::string pending_;
  Failure failure_;
};
