// SPDX-License-Identifier: MIT
// The database as a workbook (.xlsx) for a spreadsheet: one sheet with the
// CSV export's header row and cells, every cell a text. Made in a scratch
// file without a name in the temporary folder ($TMPDIR, else /tmp), which
// nothing can leave behind, and handed over as bytes, so that it goes out
// through the same complete-or-nothing output as every other export.
#pragma once

#include <string>
#include <string_view>

#include "tovdump/base/failure.h"
#include "tovdump/formats/table_shape.h"
#include "tovdump/workbook/text_workbook_writer.h"

class XlsxExport {
 public:
  explicit XlsxExport(const TableShape& shape = {});
  // One record's row.
  void Add(std::string_view record);
  // The workbook's bytes into `bytes`, or the failure.
  Failure Bytes(std::string& bytes) const;

 private:
  TableShape shape_;
  TextSheet sheet_;
};
