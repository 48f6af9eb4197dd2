// SPDX-License-Identifier: MIT
#include "platform/environment.h"

#include <cstdlib>

// Looks up an environment variable; null means that it is not set.
const char* EnvironmentValue(const char* name) {
  return std::getenv(name);
}
