// SPDX-License-Identifier: MIT
// A question database written back as its source: seven lines per record,
// CR LF line ends, such that compiling the source gives the same bytes (see
// source_line.h for how a field becomes a line). With UTF-8 chosen, the same
// lines are written as UTF-8 text, each byte its code page 437 character, for
// a modern editor; tovdump --import --format text turns them back.
//
// A database that no source can give (a field with a byte no line can hold,
// records not numbered 1, 2, 3 ..., a part record) is refused rather than
// written back wrongly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/records/database_check.h"
#include "tovdump/records/source_line.h"

// The seven lines of one record, each with its line end, appended to `source`.
void AppendSourceRecord(std::string_view record, bool utf8, std::string& source);
// The faults of record `index` that no source line can carry, in field order.
void FindUnwritableFields(std::uint64_t index, std::string_view record,
                          std::vector<DatabaseFault>& faults);
// How many fields of the record FindUnwritableFields would name, without naming them.
std::size_t CountUnwritableFields(std::string_view record);
// Every reason why a whole database image cannot be written back exactly.
std::vector<DatabaseFault> FindUnwritableParts(std::string_view database);
// The source of a whole database image into `source`; when there are reasons
// against it, they are the answer and `source` is left empty.
std::vector<DatabaseFault> WriteDatabaseSource(std::string_view database, std::string& source);
