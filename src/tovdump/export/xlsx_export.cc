// SPDX-License-Identifier: MIT
#include "tovdump/export/xlsx_export.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/system/environment.h"
#include "platform/system/file_replacement.h"
#include "platform/system/file_system.h"
#include "platform/system/removal_on_signal.h"
#include "platform/system/standard_streams.h"
#include "tovdump/formats/csv_writer.h"

namespace {

// What the sheet is called in the spreadsheet's tabs.
constexpr char SheetName[] = "Questions";
// Wide enough for a question line (72), an answer (45) and the correct
// answer, as far as a screen allows.
constexpr double ColumnWidths[] = {60, 60, 30, 30, 30, 30, 8};

// The workbook's file has no name, so that nothing is left of it however the
// run ends, a signal or a kill included: the library is given the name that
// /proc gives its descriptor, under which it opens the same file anew.
std::string NameOfDescriptor(const OpenFile& file) {
  return "/proc/self/fd/" + std::to_string(file.Descriptor());
}

// The workbook's scratch file in `folder`, without a name: made so, or,
// where the file system has no such files (EOPNOTSUPP; an old kernel's
// EISDIR or EINVAL), made under a unique name that is removed at once, the
// signals that end a run held in between so that none comes before.
FileResult CreateScratchFile(const std::string& folder) {
  FileResult created = CreateUnnamedFile(folder.c_str());
  if (!created.Failed() ||
      (created.error != EOPNOTSUPP && created.error != EISDIR && created.error != EINVAL)) {
    return created;
  }
  EndingSignalsHeld held;
  std::string name = folder + "/.tovdump-workbook-XXXXXX";
  created = CreateUniqueFile(name);
  if (created.Failed()) return created;
  FileResult removed = DeleteFile(name.c_str());
  if (removed.Failed()) {
    OpenFile(static_cast<int>(created.value)).Close();
    return removed;
  }
  return created;
}

Failure ReadBack(const OpenFile& scratch, std::string& bytes) {
  FileResult moved = SetFilePosition(scratch.Descriptor(), 0);
  if (moved.Failed())
    return std::string("cannot read the workbook back: ") + std::strerror(moved.error);
  char block[64 * 1024];
  for (;;) {
    FileResult got = ReadFileBlock(scratch.Descriptor(), block, sizeof block);
    if (got.Failed())
      return std::string("cannot read the workbook back: ") + std::strerror(got.error);
    if (got.value == 0) return {};
    bytes.append(block, static_cast<std::size_t>(got.value));
  }
}

}  // namespace

XlsxExport::XlsxExport(const TableShape& shape) : shape_(shape) {
  sheet_.name = SheetName;
  sheet_.widths.assign(std::begin(ColumnWidths), std::end(ColumnWidths));
  // One question column is as wide as the two were.
  if (shape.oneQuestionColumn) sheet_.widths.erase(sheet_.widths.begin());
  sheet_.rows.push_back(TableColumnNames(shape));
}

void XlsxExport::Add(std::string_view record) {
  sheet_.rows.push_back(TableRecordCells(record, shape_));
}

Failure XlsxExport::Bytes(std::string& bytes) const {
  std::string folder(TemporaryFolder());
  FileResult created = CreateScratchFile(folder);
  if (created.Failed()) {
    return "cannot make the workbook in " + folder + ": " + std::strerror(created.error);
  }
  OpenFile scratch(static_cast<int>(created.value));
  Failure failure;
  {
    // The library's own lines (its words, a raw name) are not tovdump's.
    StandardErrorSilenced silenced;
    failure = WriteTextWorkbook(NameOfDescriptor(scratch), folder, sheet_);
  }
  if (failure) return failure;
  return ReadBack(scratch, bytes);
}
