// SPDX-License-Identifier: MIT
// One sheet of an Office Open XML workbook (.xlsx, as Excel, LibreOffice and
// others save it) read as the texts its cells show: the workbook's list of
// sheets, its shared strings and number formats, then the sheet's cells.
#pragma once

#include <string>

#include "tovdump/base/failure.h"
#include "tovdump/workbook/sheet_table.h"
#include "tovdump/workbook/zip_archive.h"

// The sheet named `wanted` (empty: the first) into `table`, or the
// failure.
Failure ReadXlsxSheet(ZipArchive& archive, const std::string& wanted, const WorkbookLimits& limits,
                      const ColumnsRead& columnsRead, SheetTable& table);
