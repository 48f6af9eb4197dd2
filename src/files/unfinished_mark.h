// SPDX-License-Identifier: MIT
// The mark of a database whose run has not finished it, and what the mark
// says of the file it is on. It is set when the run opens TOVRANE.DAT,
// before the first record, and taken off once the compile pass has written
// its last record and the records are on the medium. Where the run stops
// under its own control (F10, a failure, an ending signal), the mark
// records the file as the run leaves it, its length and the time of its
// last change: the file is the run's unfinished records only while it is
// still as it was left, and a database copied over it by hand (cp keeps the
// file and its attributes) is a database again. A mark without that record
// (SIGKILL, a power cut) cannot tell the run's records from a file copied
// over them.
//
// The mark is the extended attribute user.tovcomp.unfinished of the file,
// its value empty or "ended LENGTH SECONDS NANOSECONDS". On a file system
// that takes no attributes (FAT, many FUSE file systems) it is the hidden
// file .tovcomp-unfinished beside it, which names the file by device and
// inode on its first line ("TOVRANE.DAT device D inode I"), followed by the
// same "ended" line once there is one. A marker that names another device
// or inode (a mount of FAT numbers its files anew) marks only the file
// named TOVRANE.DAT beside it: when it has the very length and time
// recorded, or as one whose end is unknown when none is.
#pragma once

#include <string>

#include "platform/base/call_site.h"
#include "platform/system/file_system.h"

inline constexpr char UnfinishedMarkName[] = "user.tovcomp.unfinished";

// Where a file's mark is kept.
enum class MarkForm { None, Attribute, Marker };

// What a file's mark says of it.
enum class MarkReading {
  Unmarked,    // no mark: the file is whatever its bytes make it
  Unfinished,  // a run did not finish it, and it is as that run left it
  Changed,     // a run did not finish it, but it has changed since: data
  EndUnknown,  // a run was ended before it could record how it left it
};

struct FoundMark {
  MarkReading reading = MarkReading::Unmarked;
  MarkForm form = MarkForm::None;
  bool operator==(const FoundMark&) const = default;
};

// Where a file is looked for a mark: the folder of its marker (nullptr: no
// marker is looked for), and whether its name there is TOVRANE.DAT.
struct MarkPlace {
  const char* folder = nullptr;
  bool namedAsDatabase = false;
};

// The mark of the open file: its attribute, else the marker in its folder
// when that marks this file. Answers 0, or the errno of a failure to look.
// A file that cannot carry an attribute has none; a mark that cannot be
// read as the run writes it is taken as a mark whose end is unknown.
[[nodiscard]] int LookForUnfinishedMark(int fd, MarkPlace place, FoundMark& found);

// Takes the mark in `form` off: the open file's attribute, or the current
// folder's marker. A mark that is not there is no failure; a failure throws
// FatalError as a record write's would.
void ClearUnfinishedMark(int fd, MarkForm form, CallSite from);
// Deletes the current folder's marker, whichever file it names; none is no
// failure. A failure throws FatalError as a delete's would.
void DeleteUnfinishedMarker(CallSite from);

// The mark of the open database for the run. The database's descriptor is
// not its own: the mark goes before the file is closed.
class UnfinishedMark {
 public:
  UnfinishedMark() = default;
  // A mark still on the file when its owner goes records the end, as
  // RecordEnd does: every way out of the run passes here.
  ~UnfinishedMark();
  UnfinishedMark(UnfinishedMark&& other) noexcept;
  UnfinishedMark& operator=(UnfinishedMark&& other) noexcept;
  UnfinishedMark(const UnfinishedMark&) = delete;
  UnfinishedMark& operator=(const UnfinishedMark&) = delete;

  // Marks the open database `fd`, named TOVRANE.DAT in the current folder,
  // unfinished: by its attribute, or where the file cannot carry one by the
  // marker, written and made durable with its folder entry. A failure (no
  // room left, a device error) throws FatalError as a record write's would.
  static UnfinishedMark Set(int fd, CallSite from);

  MarkForm Form() const { return form_; }
  // Records the file as the run leaves it, once its records are on the
  // medium. Nothing is thrown: a mark that cannot record it stays as it
  // was, a mark whose end is unknown, which never costs a database.
  void RecordEnd() noexcept;
  // Takes the mark off the finished database. A failure throws FatalError
  // as a record write's would.
  void Clear(CallSite from);

 private:
  int database_ = -1;
  MarkForm form_ = MarkForm::None;
  OpenFile marker_;           // the marker, open for the run
  std::string markerNaming_;  // its first line
};
