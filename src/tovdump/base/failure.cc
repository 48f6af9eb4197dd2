// SPDX-License-Identifier: MIT
#include "tovdump/base/failure.h"

// Names what a failure concerns; the first non-empty name stays.
Failure Failure::About(std::string name) && {
  if (failed_ && about_.empty()) about_ = std::move(name);
  return std::move(*this);
}
