// SPDX-License-Identifier: MIT
#include "platform/base/run_stop.h"

// Fails by throwing, so destructors run on the way up.
void RaiseFatalError(std::uint8_t number, CallSite site) {
  throw FatalError{number, site};
}
