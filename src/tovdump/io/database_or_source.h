// SPDX-License-Identifier: MIT
// A database or a question source named on the command line, made ready to
// be read by the modes that take either (--stats, --list): a pipe held in a
// file of its own, its first bytes looked at, a spreadsheet answered with
// the --import command that reads it.
#pragma once

#include <string>

#include "platform/system/file_system.h"
#include "tovdump/base/failure.h"
#include "tovdump/io/input_file.h"
#include "tovdump/io/input_start.h"

struct DatabaseOrSource {
  InputFile input;
  OpenFile held;      // a pipe's bytes, while `input` reads them
  std::string start;  // the first bytes, which tell a database from a source

  bool IsDatabase() const { return StartsAsDatabase(start); }
};

// Opens `operand` ("-": standard input) into `opened`. A spreadsheet is a
// failure whose text gives the --import command that reads it, piped into
// tovdump --list with `toListing`. A failure is about the input's name.
Failure OpenDatabaseOrSource(const std::string& operand, bool toListing, DatabaseOrSource& opened);
