// SPDX-License-Identifier: MIT
#include "platform/base/run_stop.h"

// Throws the site passed in, because calling CallSite::Here() in this body would record this file
// instead of the caller's.
void RaiseFatalError(ErrorNumber number, CallSite site) {
  throw FatalError{number, site};
}
