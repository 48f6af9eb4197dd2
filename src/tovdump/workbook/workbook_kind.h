// SPDX-License-Identifier: MIT
// Which kind of workbook a file is, told by its content (a zip archive that
// holds an Office Open XML workbook or an OpenDocument spreadsheet, or the
// compound file of the older Excel format) or by its name.
#pragma once

#include <string_view>

enum class WorkbookKind {
  None,  // not a workbook: a text, or something else
  Xlsx,  // Office Open XML: Excel 2007 on, and what most programs save as .xlsx
  Ods,   // OpenDocument: LibreOffice's own, and .ods from any program
  Xls,   // the compound file of Excel 97 to 2003
};

// The kind the bytes show; None for a zip archive that holds no workbook.
WorkbookKind WorkbookKindOfContent(std::string_view bytes);
// The kind the name's extension says, in any case.
WorkbookKind WorkbookKindOfName(std::string_view name);
// The kind's name as --format takes it ("xlsx", "ods", "xls"); None: empty.
std::string_view WorkbookKindName(WorkbookKind kind);
// The kind --format names; None for any other name.
WorkbookKind WorkbookKindNamed(std::string_view name);
