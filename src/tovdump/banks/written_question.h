// SPDX-License-Identifier: MIT
// A record's question as a bank writes it, in UTF-8, so that the import reads
// the same bytes back: the two question lines joined into one text when the
// import's wrap parts them there again, else the two lines apart; and the
// faults that keep a record from making that trip in any bank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/records/database_check.h"

// The question's text as one line, or its two lines.
std::vector<std::string> QuestionLinesOf(std::string_view record);
// Answer `answer` (0 to 3) without its filling blanks, in UTF-8.
std::string AnswerOf(std::string_view record, std::size_t answer);
// The correct answer, 0 to 3, when it is "1" to "4"; else 4.
std::size_t CorrectAnswerOf(std::string_view record);
// The faults of record `index` that `bank` ("Aiken", "GIFT") cannot carry in
// any text: a correct answer other than 1 to 4, an empty question, a blank
// at the start of a question line or an answer (the readers drop it).
void FindWrittenQuestionFaults(std::string_view bank, std::uint64_t index, std::string_view record,
                               std::vector<DatabaseFault>& faults);
// A fault of `field` (an index into RecordTextFields) of record `index`.
DatabaseFault FieldFault(std::uint64_t index, std::size_t field, const std::string& why);
