// SPDX-License-Identifier: MIT
#include "platform/system/environment.h"

#include <cstdlib>

const char* EnvironmentValue(const char* name) {
  // The pointer leads into the environment itself, so a later setenv or putenv of the name may
  // invalidate it.
  return std::getenv(name);
}

const char* TemporaryFolder() {
  const char* folder = EnvironmentValue("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}
