// SPDX-License-Identifier: MIT
#include "tovdump/workbook/workbook_reader.h"

#include "tovdump/text/old_workbook_advice.h"
#include "tovdump/workbook/ods_sheet.h"
#include "tovdump/workbook/xlsx_sheet.h"
#include "tovdump/workbook/zip_archive.h"

Failure ReadWorkbook(std::string_view bytes, WorkbookKind kind, const std::string& sheet,
                     const WorkbookLimits& limits, SheetTable& table,
                     const ColumnsRead& columnsRead) {
  table = SheetTable{};
  if (kind == WorkbookKind::Xls) {
    // Named so by --format or by the name only: the bytes decide what it is.
    if (WorkbookKindOfContent(bytes) != WorkbookKind::Xls) {
      return "is not in the older Excel format (.xls): it does not start as such a workbook "
             "does; is it another format?";
    }
    // The one library for this format in Debian tells a date from a number
    // but no other format, so a percentage or an amount of money would come
    // in as a bare number: not the text the spreadsheet shows.
    return "is in the older Excel format (.xls), which the import does not read; " +
           std::string(OldWorkbookSaveAs);
  }
  ZipArchive archive;
  Failure failure = archive.Open(bytes);
  if (failure) return failure;
  if (kind == WorkbookKind::Xlsx) return ReadXlsxSheet(archive, sheet, limits, columnsRead, table);
  if (kind == WorkbookKind::Ods) return ReadOdsSheet(archive, sheet, limits, columnsRead, table);
  return "is not a workbook";
}
