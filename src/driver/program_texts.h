// The program-wide fixed texts.
#pragma once

inline constexpr char TitleText[] = "Tovrane Trivia DataBase Manager";
inline constexpr char VersionText[] = " v2.0";
// Spells out both file names, so it must change together with SourceFileName and DatabaseFileName.
inline constexpr char NoticeLine1[] = "Builds TOVRANE.DAT from the questions in BASEBALL.TXT";
inline constexpr char NoticeLine2[] = "Press F10 at any time to stop";
inline constexpr char BaseName[] = "BASEBALL";
inline constexpr char SourceFileName[] = "BASEBALL.TXT";
inline constexpr char DatabaseFileName[] = "TOVRANE.DAT";
// RunSteps hands this to RotatePreviousDatabase before the new database is opened.
inline constexpr char PreviousDatabaseName[] = "OLDDATA";
