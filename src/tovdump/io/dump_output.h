// SPDX-License-Identifier: MIT
// Where an output of tovdump goes: the one place that decides it.
//
// A database written out or imported goes to -o FILE or standard output,
// always complete or not at all: FILE through an AtomicFile, standard output
// (and a FILE that is a pipe or a device) through an OutputSpool copied out
// at the end. An output that is one of the inputs (the same device and inode,
// by any name or link) is refused before anything is read.
//
// A report (--check, --lint, --stats, --diff) and the texts of --help and
// --version go to standard output as they are made, in blocks. A failed write
// there (a full disk, /dev/full, a closed pipe) is kept, nothing more is
// written, and the run ends non-zero with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tovdump/base/failure.h"
#include "tovdump/io/atomic_file.h"
#include "tovdump/io/input_file.h"
#include "tovdump/io/output_spool.h"

class DumpOutput {
 public:
  // `target` is the -o operand: empty or "-" for standard output. Every
  // refusal and failure of the output is about the output's Name().
  Failure Open(const std::string& target, const std::vector<const InputFile*>& inputs);
  // Opens standard output for a report, written as it goes.
  void OpenReport();
  // Gathers the bytes, passing them on in blocks. A report keeps its first
  // failure for Finish.
  Failure Write(std::string_view bytes);
  // A report's Write: its failure is left for Finish to tell.
  void Gather(std::string_view bytes);
  // Delivers the whole output (a report: what is still gathered).
  Failure Finish();
  // The output as messages name it.
  const std::string& Name() const { return name_; }

 private:
  Failure OpenTarget(const std::string& target, const std::vector<const InputFile*>& inputs);
  Failure PassOn(std::string_view bytes);
  Failure Deliver();

  std::string name_;
  bool replacing_ = false;  // FILE is replaced; otherwise spooled, then copied to fd_
  bool streaming_ = false;  // a report: written to fd_ as it goes, neither replaced nor spooled
  Failure failure_;         // a report's first failed write
  AtomicFile file_;
  OutputSpool spool_;
  OpenFile device_;  // a FILE that exists and is not an ordinary file
  int fd_ = -1;
  std::string pending_;
};
