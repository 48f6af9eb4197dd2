// SPDX-License-Identifier: MIT
// A question database written as an Aiken bank, in UTF-8: each record its
// question (on one line where the import's wrap gives its two lines back, on
// two where it does not), its four answers lettered A. to D., its
// "ANSWER: B" and a blank line. `tovdump --import` reads it back into the
// source of the same database; a record that cannot make the trip is a fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/records/database_check.h"

void AppendAikenRecord(std::string_view record, std::string& out);
// The faults of record `index` that keep it from the trip through Aiken.
void FindAikenTripFaults(std::uint64_t index, std::string_view record,
                         std::vector<DatabaseFault>& faults);
