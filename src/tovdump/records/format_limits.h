// SPDX-License-Identifier: MIT
// How far tovdump reads an input or holds an output, from what the question
// files themselves can hold: a database at most 32767 records of 327 bytes, a
// question bank at most 32767 questions. An input longer than any of its kind
// is refused as soon as the limit is passed, so that no input, however long
// or endless, makes tovdump hold, spool or wait without bound.
#pragma once

#include <cstddef>

#include "files/question_record.h"

// The most questions a database holds, and so the most a bank can give.
inline constexpr std::size_t MostQuestions = 32767;

// The largest database: every record whole, 10,714,809 bytes. A database
// read past this is no database the compiler writes.
inline constexpr std::size_t LargestDatabase = MostQuestions * RecordLength;

// The longest row of a table a full question needs: seven fields of their
// widest (72, 72, four of 45, and the correct answer as the text of an answer)
// in UTF-8 of three bytes a character, each in quotes with its separator, and
// a CR LF.
inline constexpr std::size_t LongestQuestionRow = (72 + 72 + 5 * 45) * 3 + 7 * 3 + 2;
// The largest question bank as a table or as the seven-line text in UTF-8
// (37 MB), with room for half as much again and more: blank rows, blanks at
// the ends of fields, columns the import leaves alone.
inline constexpr std::size_t LargestBankText = 64 * 1024 * 1024;
static_assert(LargestBankText >= MostQuestions * LongestQuestionRow * 3 / 2,
              "room for a full bank and as much as half again");

// The bytes of a full bank's fields: 32767 questions of two question lines
// of 72 bytes, four answers of 45 and the correct answer (10.6 MB).
inline constexpr std::size_t LargestBankFields = MostQuestions * (2 * 72 + 4 * 45 + 1);

// The longest source tovdump writes: a full bank's fields, each line with a
// blank after a last LF and its CR LF (17 MB).
inline constexpr std::size_t LargestSource = LargestBankFields + MostQuestions * 7 * 3;

// The largest output tovdump makes of one database: its records as JSON,
// every byte of a field written as \u00XX (6 bytes), with room for the keys.
inline constexpr std::size_t LargestOutput = LargestDatabase * 8;

// An input held in full before it is read (a pipe or standard input that
// must be looked at twice): a database or a bank's text, whichever is larger.
inline constexpr std::size_t LargestHeldInput =
    LargestBankText > LargestDatabase ? LargestBankText : LargestDatabase;
