// SPDX-License-Identifier: MIT
#include "files/unfinished_mark.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

#include "files/file_names.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"
#include "platform/system/end_at_signal.h"
#include "platform/system/file_identity.h"
#include "platform/system/write_all.h"

namespace {

// The answers of a file that carries no mark and can carry none: no
// extended attributes on its file system (ENOTSUP is also EOPNOTSUPP), or
// none that its access bits allow (a database made under a umask that takes
// away its write bits).
bool CannotCarryMark(int error) {
  return error == ENOTSUP || error == EPERM || error == EACCES;
}

// Longer than any mark the run writes: a marker's two lines.
constexpr std::size_t MarkLimit = 256;

constexpr std::string_view EndedWord = "ended ";

[[noreturn]] void RaiseWriteFailure(int error, CallSite from) {
  RaiseFatalError(ErrorNumberForErrno(FileStep::WriteRecord, error), from);
}

// The next unsigned number of `text` after one space at most, taken off it.
bool TakeNumber(std::string_view& text, std::uintmax_t& number) {
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

bool TakeWord(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

// "ended LENGTH SECONDS NANOSECONDS" of the file as it is now.
std::string EndedLine(const FileIdentity& file) {
  return std::string(EndedWord) + std::to_string(file.length) + " " +
         std::to_string(file.modified.tv_sec) + " " + std::to_string(file.modified.tv_nsec);
}

std::string NamingLine(const FileIdentity& file) {
  return std::string(DatabaseFileName) + " device " +
         std::to_string(static_cast<std::uintmax_t>(file.device)) + " inode " +
         std::to_string(static_cast<std::uintmax_t>(file.inode)) + "\n";
}

// What a mark's end record says of the open file: as left, changed since, or
// no end to tell by (empty, or not as the run writes it).
MarkReading ReadingOfEnd(std::string_view end, int fd) {
  std::uintmax_t length = 0, seconds = 0, nanoseconds = 0;
  if (!TakeWord(end, EndedWord) || !TakeNumber(end, length) || !TakeNumber(end, seconds) ||
      !TakeNumber(end, nanoseconds) || !end.empty()) {
    return MarkReading::EndUnknown;
  }
  FileIdentity now;
  if (IdentifyOpenFile(fd, now).Failed()) return MarkReading::EndUnknown;
  bool asLeft = static_cast<std::uintmax_t>(now.length) == length &&
                static_cast<std::uintmax_t>(now.modified.tv_sec) == seconds &&
                static_cast<std::uintmax_t>(now.modified.tv_nsec) == nanoseconds;
  return asLeft ? MarkReading::Unfinished : MarkReading::Changed;
}

// Up to MarkLimit bytes of the open file, or the errno of a failed read.
int ReadMarker(int fd, std::string& bytes) {
  char block[MarkLimit];
  while (bytes.size() < MarkLimit) {
    FileResult got = ReadFileBlock(fd, block, MarkLimit - bytes.size());
    if (got.Failed()) return got.error;
    if (got.value == 0) break;
    bytes.append(block, static_cast<std::size_t>(got.value));
  }
  return 0;
}

// The marker in `folder`, when it names the open file.
int LookForMarker(int fd, MarkPlace place, FoundMark& found) {
  std::string path = std::string(place.folder) + "/" + UnfinishedMarkerName;
  // Never waiting at a named pipe in its place: only an ordinary file is a
  // marker.
  FileResult opened = OpenFileForReadingWithoutWaiting(path.c_str());
  if (opened.Failed()) return opened.error == ENOENT || opened.error == ENOTDIR ? 0 : opened.error;
  OpenFile marker(static_cast<int>(opened.value));
  if (!IsOrdinaryFile(marker.Descriptor())) return 0;
  std::string bytes;
  if (int error = ReadMarker(marker.Descriptor(), bytes)) return error;
  FileIdentity file;
  if (FileResult looked = IdentifyOpenFile(fd, file); looked.Failed()) return looked.error;
  // A marker cut short before its first line was whole was written by a run
  // that had not yet written a record: it names no file.
  std::string_view text = bytes;
  std::size_t lineEnd = text.find('\n');
  if (lineEnd == std::string_view::npos) return 0;
  bool named = text.substr(0, lineEnd + 1) == NamingLine(file);
  std::string_view end = text.substr(lineEnd + 1);
  // An end line without its line end was cut short by a power cut.
  bool whole = end.empty() || end.ends_with('\n');
  if (!end.empty()) end.remove_suffix(1);
  MarkReading reading = whole ? ReadingOfEnd(end, fd) : MarkReading::EndUnknown;
  // Another device or inode: another file, or this one after a mount that
  // numbers its files anew (FAT does). Only the database's name is left: a
  // file there of the very length and time the run recorded is its
  // records, and one there without an end is kept rather than taken for
  // data. No other file is marked.
  bool stillTold = place.namedAsDatabase &&
                   (reading == MarkReading::Unfinished || reading == MarkReading::EndUnknown);
  if (!named && !stillTold) return 0;
  found = {reading, MarkForm::Marker};
  return 0;
}

}  // namespace

int LookForUnfinishedMark(int fd, MarkPlace place, FoundMark& found) {
  found = {};
  char value[MarkLimit];
  FileResult got = ReadFileAttribute(fd, UnfinishedMarkName, value, sizeof value);
  if (!got.Failed()) {
    found = {ReadingOfEnd(std::string_view(value, static_cast<std::size_t>(got.value)), fd),
             MarkForm::Attribute};
    return 0;
  }
  if (got.error == ERANGE) {
    found = {MarkReading::EndUnknown, MarkForm::Attribute};
    return 0;
  }
  if (got.error != ENODATA && !CannotCarryMark(got.error)) return got.error;
  return place.folder == nullptr ? 0 : LookForMarker(fd, place, found);
}

void ClearUnfinishedMark(int fd, MarkForm form, CallSite from) {
  if (form == MarkForm::Attribute) {
    FileResult cleared = RemoveFileAttribute(fd, UnfinishedMarkName);
    if (cleared.Failed() && cleared.error != ENODATA && !CannotCarryMark(cleared.error)) {
      RaiseWriteFailure(cleared.error, from);
    }
  } else if (form == MarkForm::Marker) {
    FileResult deleted = DeleteFile(UnfinishedMarkerName);
    if (deleted.Failed() && deleted.error != ENOENT) RaiseWriteFailure(deleted.error, from);
  }
}

void DeleteUnfinishedMarker(CallSite from) {
  // Looked at first, so that a folder without one sees no delete; a
  // symbolic link in its place goes too, never what it names.
  FileIdentity marker;
  if (IdentifyName(UnfinishedMarkerName, marker).Failed()) return;
  FileResult deleted = DeleteFile(UnfinishedMarkerName);
  if (deleted.Failed() && deleted.error != ENOENT) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::DeleteFile, deleted.error), from);
  }
}

UnfinishedMark::~UnfinishedMark() {
  RecordEnd();
}

UnfinishedMark::UnfinishedMark(UnfinishedMark&& other) noexcept
    : database_(std::exchange(other.database_, -1)),
      form_(std::exchange(other.form_, MarkForm::None)),
      marker_(std::move(other.marker_)),
      markerNaming_(std::move(other.markerNaming_)) {}

UnfinishedMark& UnfinishedMark::operator=(UnfinishedMark&& other) noexcept {
  if (this != &other) {
    RecordEnd();
    database_ = std::exchange(other.database_, -1);
    form_ = std::exchange(other.form_, MarkForm::None);
    marker_ = std::move(other.marker_);
    markerNaming_ = std::move(other.markerNaming_);
  }
  return *this;
}

UnfinishedMark UnfinishedMark::Set(int fd, CallSite from) {
  UnfinishedMark mark;
  mark.database_ = fd;
  // The attribute goes with the file's own metadata, which a journaling
  // file system commits in the order it changed: a power cut cannot keep
  // records written after it and lose it.
  FileResult marked = SetFileAttribute(fd, UnfinishedMarkName);
  if (!marked.Failed()) {
    mark.form_ = MarkForm::Attribute;
    WatchEndAtSignal(
        {.database = fd, .attribute = UnfinishedMarkName, .marker = -1, .markerNaming = {}});
    return mark;
  }
  if (!CannotCarryMark(marked.error)) RaiseWriteFailure(marked.error, from);
  // The marker and its name are on the medium before the first record is
  // written, so that no record outlives a power cut without it.
  FileIdentity file;
  if (FileResult looked = IdentifyOpenFile(fd, file); looked.Failed()) {
    RaiseWriteFailure(looked.error, from);
  }
  FileResult opened = CreateOrEmptyFile(UnfinishedMarkerName);
  if (opened.Failed()) RaiseWriteFailure(opened.error, from);
  mark.marker_ = OpenFile(static_cast<int>(opened.value));
  mark.form_ = MarkForm::Marker;
  mark.markerNaming_ = NamingLine(file);
  if (int error = WriteAllBytes(mark.marker_.Descriptor(), mark.markerNaming_, WhenFull::Fail)) {
    RaiseWriteFailure(error, from);
  }
  if (FileResult synced = SyncFile(mark.marker_.Descriptor()); synced.Failed()) {
    RaiseWriteFailure(synced.error, from);
  }
  FileResult folder = OpenCurrentFolder();
  if (folder.Failed()) RaiseWriteFailure(folder.error, from);
  OpenFile held(static_cast<int>(folder.value));
  if (FileResult synced = SyncFolderEntries(held.Descriptor()); synced.Failed()) {
    RaiseWriteFailure(synced.error, from);
  }
  WatchEndAtSignal({.database = fd,
                    .attribute = nullptr,
                    .marker = mark.marker_.Descriptor(),
                    .markerNaming = mark.markerNaming_});
  return mark;
}

void UnfinishedMark::RecordEnd() noexcept {
  if (form_ == MarkForm::None) return;
  ForgetEndAtSignal();
  MarkForm form = std::exchange(form_, MarkForm::None);
  // Only a length and time that are on the medium are recorded: a power cut
  // that lost records written before them would leave a file that no longer
  // matches, taken for one changed since.
  if (SyncFile(database_).Failed()) return;
  FileIdentity file;
  if (IdentifyOpenFile(database_, file).Failed()) return;
  std::string ended = EndedLine(file);
  if (form == MarkForm::Attribute) {
    if (SetFileAttribute(database_, UnfinishedMarkName, ended).Failed()) return;
    (void)SyncFile(database_);
    return;
  }
  // The naming line is written again as it was: a marker torn by a power cut
  // keeps it whole, and an end that is cut short is no end.
  int fd = marker_.Descriptor();
  std::string bytes = markerNaming_ + ended + "\n";
  if (SetFilePosition(fd, 0).Failed()) return;
  if (WriteAllBytes(fd, bytes, WhenFull::Fail) != 0) return;
  (void)SyncFile(fd);
}

void UnfinishedMark::Clear(CallSite from) {
  if (form_ != MarkForm::None) ForgetEndAtSignal();
  MarkForm form = std::exchange(form_, MarkForm::None);
  marker_.Close();
  ClearUnfinishedMark(database_, form, from);
}
