// SPDX-License-Identifier: MIT
// One sheet of an OpenDocument spreadsheet (.ods, as LibreOffice and others
// save it) read as the texts its cells show, from the workbook's content.
#pragma once

#include <string>

#include "tovdump/base/failure.h"
#include "tovdump/workbook/sheet_table.h"
#include "tovdump/workbook/zip_archive.h"

// The sheet named `wanted` (empty: the first) into `table`, or the
// failure.
Failure ReadOdsSheet(ZipArchive& archive, const std::string& wanted, const WorkbookLimits& limits,
                     const ColumnsRead& columnsRead, SheetTable& table);
