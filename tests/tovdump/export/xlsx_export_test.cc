// SPDX-License-Identifier: MIT
// --xlsx's scratch file: the workbook is made in the temporary folder
// without a name, and where the folder's file system has no files without a
// name, under one removed at once; either way the bytes are a workbook and
// nothing is left in the folder.
#include "tovdump/export/xlsx_export.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "support/faulty_file_system.h"
#include "support/scratch_folder.h"

namespace {

// $TMPDIR set to a folder for the lifetime of the guard.
class TemporaryFolderSet {
 public:
  explicit TemporaryFolderSet(const std::string& folder) {
    if (const char* old = ::getenv("TMPDIR")) previous_ = old;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderSet() {
    if (previous_) {
      ::setenv("TMPDIR", previous_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  TemporaryFolderSet(const TemporaryFolderSet&) = delete;
  TemporaryFolderSet& operator=(const TemporaryFolderSet&) = delete;

 private:
  std::optional<std::string> previous_;
};

TEST(XlsxExport, LeavesNothingInTheTemporaryFolder) {
  struct Case {
    const char* what;
    Fault fault;
  };
  const Case cases[] = {
      {"a file without a name", {FaultyCall::Count}},
      // The first open of the export is its scratch file's.
      {"a file system without such files", {FaultyCall::Open, 1, EOPNOTSUPP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder temporary;
    TemporaryFolderSet set(temporary.Path());
    XlsxExport workbook;
    std::string bytes;
    Failure failure;
    {
      FaultyFileSystem faults(c.fault);
      failure = workbook.Bytes(bytes);
    }
    EXPECT_FALSE(failure) << failure.Cause();
    EXPECT_TRUE(bytes.starts_with("PK\x03\x04")) << "a zip archive";
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
  }
}

}  // namespace
