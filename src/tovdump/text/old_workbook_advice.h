// SPDX-License-Identifier: MIT
// What to do with a workbook in the older Excel format (.xls), which nothing
// of tovdump reads: the one wording of it, for the import's refusal and for
// the answer to such a workbook given where a database or a source is wanted.
#pragma once

#include <string_view>

inline constexpr std::string_view OldWorkbookSaveAs =
    "save it as an Excel Workbook (.xlsx) or an OpenDocument Spreadsheet (.ods)";
