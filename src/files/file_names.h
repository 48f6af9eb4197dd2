// SPDX-License-Identifier: MIT
// The names of the question files, looked up in the current directory.
#pragma once

inline constexpr char SourceFileName[] = "BASEBALL.TXT";
inline constexpr char DatabaseFileName[] = "TOVRANE.DAT";
inline constexpr char PreviousDatabaseName[] = "OLDDATA";
