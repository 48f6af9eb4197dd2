// SPDX-License-Identifier: MIT
#include "tovdump/workbook/text_workbook_writer.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "tovdump/workbook/xlsx_escapes.h"

Failure WriteTextWorkbook(const std::string& path, const std::string& scratchFolder,
                          const TextSheet& sheet) {
  std::string folder = scratchFolder;
  lxw_workbook_options options{};
  options.tmpdir = folder.data();
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  if (workbook == nullptr) throw std::bad_alloc();
  // From here on the workbook is closed on every way out: closing it is
  // what writes the file and frees it.
  lxw_error failed = LXW_NO_ERROR;
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
  lxw_format* text = workbook_add_format(workbook);
  if (worksheet == nullptr || text == nullptr) failed = LXW_ERROR_MEMORY_MALLOC_FAILED;
  if (failed == LXW_NO_ERROR) format_set_num_format_index(text, 49);  // @, Text
  for (std::size_t column = 0; column < sheet.widths.size() && failed == LXW_NO_ERROR; ++column) {
    auto at = static_cast<lxw_col_t>(column);
    failed = worksheet_set_column(worksheet, at, at, sheet.widths[column], text);
  }
  for (std::size_t row = 0; row < sheet.rows.size() && failed == LXW_NO_ERROR; ++row) {
    const std::vector<std::string>& cells = sheet.rows[row];
    for (std::size_t column = 0; column < cells.size() && failed == LXW_NO_ERROR; ++column) {
      failed = worksheet_write_string(worksheet, static_cast<lxw_row_t>(row),
                                      static_cast<lxw_col_t>(column),
                                      WithXlsxEscapesKept(cells[column]).c_str(), text);
    }
  }
  errno = 0;
  lxw_error closed = workbook_close(workbook);
  int cause = errno;
  if (failed == LXW_ERROR_MEMORY_MALLOC_FAILED || closed == LXW_ERROR_MEMORY_MALLOC_FAILED) {
    throw std::bad_alloc();
  }
  if (failed != LXW_NO_ERROR)
    return std::string("cannot make the workbook: ") + lxw_strerror(failed);
  if (closed != LXW_NO_ERROR) {
    // A file the library could not make, write or read back failed in a
    // system call, whose cause (a full disk) says more than the library's
    // words for its step ("Zip generic error").
    bool inFile = closed == LXW_ERROR_CREATING_XLSX_FILE || closed == LXW_ERROR_CREATING_TMPFILE ||
                  closed == LXW_ERROR_READING_TMPFILE || closed == LXW_ERROR_ZIP_FILE_OPERATION;
    return std::string("cannot write the workbook: ") +
           (inFile && cause != 0 ? std::strerror(cause) : lxw_strerror(closed));
  }
  return {};
}
