// SPDX-License-Identifier: MIT
// A question database written as a GIFT bank, in UTF-8: each record its
// question (its two lines parted by a \n escape where the import's wrap would
// not part them there), its four answers in braces in their order, "=" on the
// right one and "~" on the others, GIFT's special characters escaped, and a
// blank line. `tovdump --import` reads it back into the source of the same
// database; a record that cannot make the trip is a fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/records/database_check.h"

void AppendGiftRecord(std::string_view record, std::string& out);
// The faults of record `index` that keep it from the trip through GIFT.
void FindGiftTripFaults(std::uint64_t index, std::string_view record,
                        std::vector<DatabaseFault>& faults);
