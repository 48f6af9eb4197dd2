// SPDX-License-Identifier: MIT
// The process environment, read through one place.
#pragma once

// The variable's value, or null when it is not set.
const char* EnvironmentValue(const char* name);
// The folder for temporary files: $TMPDIR when it is set and not empty,
// else /tmp.
const char* TemporaryFolder();
