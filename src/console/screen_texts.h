// SPDX-License-Identifier: MIT
// The fixed texts of the title block and of the line-count error.
#pragma once

inline constexpr char TitleText[] = "Tovrane Trivia DataBase Manager";
// The release number alone: the build's commit would move the centred title.
inline constexpr char VersionText[] = " v" TOVCOMP_RELEASE;
inline constexpr char NoticeLine1[] = "Builds TOVRANE.DAT from the questions in BASEBALL.TXT";
inline constexpr char NoticeLine2[] = "Press F10 at any time to stop";
// The error text names the source as BaseName followed by ".TXT file.".
inline constexpr char BaseName[] = "BASEBALL";
