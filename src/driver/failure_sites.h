// SPDX-License-Identifier: MIT
// The fixed call sites that the run's own steps report a failure from: the
// address in the fatal error report names the step, the same in every version
// of the program. The question files have theirs in files/failure_sites.h.
#pragma once

#include "platform/base/call_site.h"

// clang-format off
//                                            file    line
inline constexpr CallSite CountPassOpenSite{0x8ABB, 0x0016};    // the source, for the count pass
inline constexpr CallSite CompilePassOpenSite{0x8ABB, 0x001F};  // the source, for the compile pass
inline constexpr CallSite DatabaseOpenSite{0x8ABB, 0x0021};     // TOVRANE.DAT
inline constexpr CallSite GroupEndTestSite{0x8ABB, 0x0024};     // the end test before each group
inline constexpr CallSite GroupReadSite{0x8ABB, 0x0028};        // the seven lines of a group
inline constexpr CallSite RecordWriteSite{0x8ABB, 0x002C};      // one record
inline constexpr CallSite DatabaseCloseSite{0x8ABB, 0x0030};    // TOVRANE.DAT made durable, closed
inline constexpr CallSite FolderSyncSite{0x8ABB, 0x0031};       // the folder's names made durable
// clang-format on
