// SPDX-License-Identifier: MIT
// Whether an open descriptor is a terminal: where a person reads what is
// written to it, so that tovdump writes text there rather than the bytes of
// the question files.
#pragma once

// True when `fd` is open on a terminal device.
bool IsTerminalDevice(int fd);
