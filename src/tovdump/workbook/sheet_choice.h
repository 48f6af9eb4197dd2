// SPDX-License-Identifier: MIT
// Which sheet of a workbook the import reads: the first, or the one the
// operator names (--sheet), found as spreadsheets find names, in any case.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tovdump/base/failure.h"

// The place of the sheet `wanted` (empty: the first) among `names`, into
// `chosen`; the cause when there is none, naming the sheets there are.
Failure ChooseSheet(const std::vector<std::string>& names, const std::string& wanted,
                    std::size_t& chosen);
