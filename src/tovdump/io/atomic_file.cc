// SPDX-License-Identifier: MIT
#include "tovdump/io/atomic_file.h"

#include <cstring>

#include "platform/system/file_identity.h"
#include "platform/system/file_replacement.h"
#include "tovdump/io/write_bytes.h"

namespace {

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Cause(const FileResult& result) {
  return std::strerror(result.error);
}

}  // namespace

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Discard() {
  file_.Close();
  if (!temporary_.empty()) DeleteFile(temporary_.c_str());
  temporary_.clear();
}

std::string AtomicFile::Open(const std::string& name) {
  FileIdentity existing;
  bool exists = !IdentifyPath(name.c_str(), existing).Failed();
  target_ = name;
  if (exists) {
    if (existing.kind == FileKind::Directory) return std::strerror(EISDIR);
    FileResult resolved = ResolvePath(name.c_str(), target_);
    if (resolved.Failed()) return Cause(resolved);
  }
  std::string unique = FolderOf(target_) + "/." + BaseNameOf(target_) + ".tovdump-XXXXXX";
  FileResult created = CreateUniqueFile(unique);
  if (created.Failed()) return Cause(created);
  temporary_ = unique;
  file_ = OpenFile(static_cast<int>(created.value));
  FileResult bits =
      SetFilePermissions(file_.Descriptor(), exists ? existing.permissions : NewFilePermissions());
  if (bits.Failed()) {
    Discard();
    return Cause(bits);
  }
  return {};
}

std::string AtomicFile::Write(std::string_view bytes) {
  std::string failure = WriteEveryByte(file_.Descriptor(), bytes);
  if (!failure.empty()) Discard();
  return failure;
}

std::string AtomicFile::Commit() {
  FileResult step = SyncFile(file_.Descriptor());
  if (!step.Failed()) step = file_.Close();
  if (!step.Failed()) step = ReplaceFile(temporary_.c_str(), target_.c_str());
  if (step.Failed()) {
    Discard();
    return Cause(step);
  }
  temporary_.clear();
  step = SyncFolder(FolderOf(target_).c_str());
  return step.Failed() ? Cause(step) : std::string();
}
