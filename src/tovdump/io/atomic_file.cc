// SPDX-License-Identifier: MIT
#include "tovdump/io/atomic_file.h"

#include <cerrno>
#include <cstring>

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

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string Cause(const FileResult& result) {
  return std::strerror(result.error);
}

// What a file system without files that have no name answers: EOPNOTSUPP, or,
// before the kernel knew of them, EISDIR or EINVAL.
bool NoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The owner and group of the file replaced, as far as the process may give
// them: a process that may not give the owner may still give a group it is
// in; where it may give neither, the new file keeps the process's own.
FileResult KeepOwner(int fd, const FileIdentity& replaced) {
  FileResult owned = SetFileOwner(fd, replaced.owner, replaced.group);
  if (owned.error == EPERM) owned = SetFileOwner(fd, static_cast<uid_t>(-1), replaced.group);
  if (owned.error == EPERM) owned = {};
  return owned;
}

}  // namespace

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Discard() {
  file_.Close();
  if (!temporary_.empty()) DeleteFile(temporary_.c_str());
  temporary_.clear();
  if (removal_) removal_->Forget();
}

Failure AtomicFile::Open(const std::string& name) {
  FileIdentity existing;
  FileResult found = IdentifyPath(name.c_str(), existing);
  // Only a name that leads nowhere is a new file; any other failure to look
  // (EIO, EACCES) would replace FILE without its access bits and owner.
  if (found.Failed() && found.error != ENOENT) return Cause(found);
  replacing_ = !found.Failed();
  target_ = name;
  if (replacing_) {
    if (existing.kind == FileKind::Directory) return std::strerror(EISDIR);
    FileResult resolved = ResolvePath(name.c_str(), target_);
    if (resolved.Failed()) return Cause(resolved);
    folder_ = FolderOf(target_);
  } else {
    FileResult resolved = ResolvePath(FolderOf(name).c_str(), folder_);
    if (resolved.Failed()) return Cause(resolved);  // no such folder, as for any name in it
    target_ = InFolder(folder_, BaseNameOf(name));
  }
  FileResult created = CreateUnnamedFileIn(folder_.c_str());
  if (created.Failed() && NoUnnamedFiles(created.error)) {
    removal_.emplace();
    EndingSignalsHeld held;  // the name is watched as soon as it exists
    std::string unique = InFolder(folder_, "." + BaseNameOf(target_) + ".tovdump-XXXXXX");
    created = CreateUniqueFile(unique);
    if (!created.Failed()) {
      temporary_ = unique;
      removal_->Watch(unique);
    }
  }
  if (created.Failed()) {
    return "cannot make the new file beside it in " + folder_ + ": " + Cause(created);
  }
  file_ = OpenFile(static_cast<int>(created.value));
  // The owner first: a change of owner takes away the set-user and set-group bits.
  FileResult kept = replacing_ ? KeepOwner(file_.Descriptor(), existing) : FileResult{};
  if (!kept.Failed()) {
    kept = SetFilePermissions(file_.Descriptor(),
                              replacing_ ? existing.permissions : NewFilePermissions());
  }
  if (kept.Failed()) {
    Discard();
    return Cause(kept);
  }
  return {};
}

Failure AtomicFile::Write(std::string_view bytes) {
  Failure failure = WriteEveryByte(file_.Descriptor(), bytes);
  if (failure) Discard();
  return failure;
}

// Links the new file in: straight under the target's name when there was no
// such file, else under a hidden name of its own that is then renamed over
// the target. The ending signals wait meanwhile, so that no hidden name is
// left by one of them, and a failure removes the hidden name before they come.
FileResult AtomicFile::PlaceUnnamedFile() {
  EndingSignalsHeld held;
  FileResult step{0, EEXIST};
  if (!replacing_) {
    step = LinkOpenFile(file_.Descriptor(), target_.c_str());
    if (!step.Failed()) {
      step = file_.Close();
      if (step.Failed()) DeleteFile(target_.c_str());
      return step;
    }
  }
  if (step.error != EEXIST) return step;
  // The inode of a file in use is unique in its file system, so the name
  // clashes only with one left by a process that was killed outright.
  FileIdentity identity;
  step = IdentifyOpenFile(file_.Descriptor(), identity);
  if (step.Failed()) return step;
  std::string hidden =
      InFolder(folder_, "." + BaseNameOf(target_) + ".tovdump-" + std::to_string(identity.inode));
  std::string tried = hidden;
  for (int clash = 1; clash <= 100; ++clash) {
    step = LinkOpenFile(file_.Descriptor(), tried.c_str());
    if (step.error != EEXIST) break;
    tried = hidden + "-" + std::to_string(clash);
  }
  if (step.Failed()) return step;
  step = file_.Close();
  if (!step.Failed()) step = ReplaceFile(tried.c_str(), target_.c_str());
  if (step.Failed()) DeleteFile(tried.c_str());
  return step;
}

Failure AtomicFile::Commit() {
  FileResult step = SyncFile(file_.Descriptor());
  if (!step.Failed()) {
    if (temporary_.empty()) {
      step = PlaceUnnamedFile();
    } else {
      step = file_.Close();
      if (!step.Failed()) step = ReplaceFile(temporary_.c_str(), target_.c_str());
      if (!step.Failed()) temporary_.clear();
    }
  }
  if (step.Failed()) {
    Discard();
    return Cause(step);
  }
  removal_.reset();
  step = SyncFolder(folder_.c_str());
  if (step.Failed()) return "written, but the folder could not be synced: " + Cause(step);
  return {};
}
