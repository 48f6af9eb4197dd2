// SPDX-License-Identifier: MIT
// What the tests of tovdump share: databases made of random bytes that the
// compiler could have written, the compiler run in this process or as the
// built program, and the built tovdump.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_command.h"
#include "support/scratch_folder.h"

// Bytes a source line can hold, `length` of them: no NUL, no 0x1A, a CR only
// directly after an LF; LF and CR turn up often.
std::string RandomLineBytes(std::mt19937& random, std::size_t length);
// A database of `records` records as the compiler writes them; in each field
// the text's length walks through every value from 0 to the field's width as
// the records go on (starting at `shift`), and texts that end in LF, in LF CR
// or start with LF come up in turn.
std::string RandomDatabase(std::mt19937& random, std::size_t records, std::size_t shift);
// The database the compiler makes of `source`, by the compiler's own reader,
// group and record code in this process. A source the compiler would refuse
// fails the test.
std::string CompileInProcess(const ScratchFolder& folder, std::string_view source);
// The same by running the built tovcomp on it as BASEBALL.TXT in `folder`.
std::string CompileWithTovcomp(const ScratchFolder& folder, std::string_view source);
// Runs the built tovdump in `dir`.
CommandResult RunTovdump(const std::vector<std::string>& args, const std::string& dir);
// One record as the compiler writes it: number, then the seven texts, each
// filled with spaces to its width (a longer text is cut).
std::string MakeRecord(int number, const std::vector<std::string>& texts);

// The source of `lines`: each line with its CR LF line end, as tovcomp reads
// a source and the import writes one.
std::string Source(const std::vector<std::string>& lines);
// A source of `questions` questions: random line bytes, lines longer than
// their fields, NULs the compiler drops, lines ending in LF (a NUL before the
// line end keeps its CR a line end), and lone CRs as line ends.
std::string RandomSource(std::mt19937& random, std::size_t questions);

// A bank of questions "Q1" ... "Qn", answers a b c d, correct answer 1; each
// question its seven texts.
using Bank = std::vector<std::vector<std::string>>;
Bank MakeBank(int questions);
// The database of a bank, its questions numbered from 1.
std::string Image(const Bank& bank);
