// SPDX-License-Identifier: MIT
// A workbook read for the import: the rows of one sheet as the texts its
// cells show. Office Open XML (.xlsx) and OpenDocument (.ods) are read; the
// older Excel format (.xls) is refused with the way to save it as one of them.
#pragma once

#include <string>
#include <string_view>

#include "tovdump/base/failure.h"
#include "tovdump/workbook/sheet_table.h"
#include "tovdump/workbook/workbook_kind.h"

// The sheet `sheet` (empty: the first) of the workbook `bytes` of kind
// `kind` into `table`, its problems those of the columns `columnsRead`
// takes, or the failure, its cause in a message's words.
Failure ReadWorkbook(std::string_view bytes, WorkbookKind kind, const std::string& sheet,
                     const WorkbookLimits& limits, SheetTable& table,
                     const ColumnsRead& columnsRead = {});
