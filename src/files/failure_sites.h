// SPDX-License-Identifier: MIT
// The fixed call sites that the question files' own steps report a failure
// from: the address in the fatal error report names the step, the same in
// every version of the program.
#pragma once

#include "platform/base/call_site.h"

// clang-format off
//                                           file    line
inline constexpr CallSite CountEndTestSite{0xA6C0, 0x000C};     // the count pass's end test
inline constexpr CallSite CountLineReadSite{0xA6C0, 0x000E};    // the count pass's line read
inline constexpr CallSite DatabaseProbeSite{0xC125, 0x002E};    // the probe of TOVRANE.DAT
inline constexpr CallSite PreviousProbeSite{0xC125, 0x0030};    // the probe of OLDDATA
inline constexpr CallSite PreviousDeleteSite{0xC125, 0x0032};   // the delete of OLDDATA
inline constexpr CallSite KeptAsideSite{0xC125, 0x0034};        // TOVRANE.DAT kept aside
inline constexpr CallSite DatabaseRenameSite{0xC125, 0x0037};   // TOVRANE.DAT renamed OLDDATA
// clang-format on
