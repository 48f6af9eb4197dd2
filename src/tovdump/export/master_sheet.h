// SPDX-License-Identifier: MIT
// The operator's master sheet, kept from an export written over it: an
// existing CSV or workbook named with -o whose header row holds columns the
// export does not write (Category, Source, Notes) would lose them, so it is
// replaced only with --force, and the refusal names those columns.
#pragma once

#include <string>
#include <vector>

#include "tovdump/base/failure.h"

// The columns of the existing file `output` that an export would not write,
// as "Category (G)", into `lost`; none when there is no such file, or it is
// no CSV or workbook. A failure to read it is one.
Failure ColumnsAnExportLoses(const std::string& output, std::vector<std::string>& lost);
