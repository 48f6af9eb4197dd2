// SPDX-License-Identifier: MIT
#include "tovdump/io/dump_output.h"

#include <unistd.h>

#include <cstring>

#include "tovdump/io/write_bytes.h"

namespace {

// Picks one of three routes when the output is opened, then gathers bytes in pending_ until a
// block is due. A report's blocks go straight to fd_, a replaced file's into file_, and those of
// other outputs into spool_, which is copied to fd_ at the end. Open or OpenReport comes first,
// then the writes, then Finish, without which the last bytes stay in pending_ and no file is
// committed.
constexpr std::size_t PassOnSize = 64 * 1024;

}  // namespace

Failure DumpOutput::Open(const std::string& target, const std::vector<const InputFile*>& inputs) {
  return OpenTarget(target, inputs).About(name_);
}

Failure DumpOutput::OpenTarget(const std::string& target,
                               const std::vector<const InputFile*>& inputs) {
  bool standard = target.empty() || target == StandardStreamOperand;
  name_ = standard ? "standard output" : target;
  FileIdentity identity;
  bool exists = standard ? !IdentifyOpenFile(STDOUT_FILENO, identity).Failed()
                         : !IdentifyPath(target.c_str(), identity).Failed();
  if (exists) {
    for (const InputFile* input : inputs) {
      // Only ordinary files are compared, so a terminal may be both input and output.
      if (identity.kind == FileKind::Ordinary && identity.SameFileAs(input->identity)) {
        return "is the input " + input->name + " itself; nothing written";
      }
    }
  }
  if (standard) {
    fd_ = STDOUT_FILENO;
    return {};
  }
  // A pipe or device is written into, as a rename would put an ordinary file in its place. A
  // directory goes on to file_.Open, which refuses it.
  if (exists && identity.kind != FileKind::Ordinary && identity.kind != FileKind::Directory) {
    FileResult opened = OpenFileForReadWrite(target.c_str());
    if (opened.Failed()) return std::strerror(opened.error);
    device_ = OpenFile(static_cast<int>(opened.value));
    fd_ = device_.Descriptor();
    return {};
  }
  replacing_ = true;
  return file_.Open(target);
}

void DumpOutput::OpenReport() {
  name_ = "standard output";
  fd_ = STDOUT_FILENO;
  streaming_ = true;
}

Failure DumpOutput::PassOn(std::string_view bytes) {
  if (streaming_) {
    if (!failure_) failure_ = WriteEveryByte(fd_, bytes);
    return failure_;
  }
  return replacing_ ? file_.Write(bytes) : spool_.Write(bytes);
}

Failure DumpOutput::Write(std::string_view bytes) {
  // A block as large as the ones passed on goes straight on, not copied first.
  if (pending_.empty() && bytes.size() >= PassOnSize) return PassOn(bytes).About(name_);
  // What was gathered earlier must go first, so a large block joins it: 10 KiB pending and 100 KiB
  // more are passed on as one block of 110 KiB.
  pending_ += bytes;
  if (pending_.size() < PassOnSize) return {};
  Failure failure = PassOn(pending_);
  pending_.clear();
  return std::move(failure).About(name_);
}

void DumpOutput::Gather(std::string_view bytes) {
  // A report's failure is kept in failure_ and told by Finish.
  static_cast<void>(Write(bytes));
}

Failure DumpOutput::Finish() {
  return Deliver().About(name_);
}

Failure DumpOutput::Deliver() {
  // Called even with nothing pending, since for a report it also returns the failure kept from an
  // earlier write.
  Failure failure = PassOn(pending_);
  pending_.clear();
  if (streaming_ || failure) return failure;
  if (replacing_) return file_.Commit();
  failure = spool_.CopyTo(fd_);
  if (!failure && device_.IsOpen()) {
    FileResult closed = device_.Close();
    if (closed.Failed()) failure = std::strerror(closed.error);
  }
  return failure;
}
