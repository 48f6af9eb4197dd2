// SPDX-License-Identifier: MIT
// The names of the question files, looked up in the current directory.
#pragma once

inline constexpr char SourceFileName[] = "BASEBALL.TXT";
inline constexpr char DatabaseFileName[] = "TOVRANE.DAT";
inline constexpr char PreviousDatabaseName[] = "OLDDATA";
// The unfinished mark of TOVRANE.DAT where the file cannot carry it
// (files/unfinished_mark.h).
inline constexpr char UnfinishedMarkerName[] = ".tovcomp-unfinished";
// A TOVRANE.DAT that a run was writing when it was ended without a chance
// to say so (kill -9, a power cut), kept: TOVRANE.U01, TOVRANE.U02, ...
inline constexpr char KeptAsidePrefix[] = "TOVRANE.U";
inline constexpr int KeptAsideNames = 99;
