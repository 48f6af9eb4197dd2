// SPDX-License-Identifier: MIT
#include "platform/system/environment.h"

#include <cstdlib>

const char* EnvironmentValue(const char* name) {
  return std::getenv(name);
}
