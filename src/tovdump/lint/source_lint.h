// SPDX-License-Identifier: MIT
// The check of a question source before a run: it reads the source with the
// compiler's own reader and tells, line by line, what the compiler will make
// of it: the line count and whether it is accepted, line ends the compiler
// will not see, the fields it will cut, where the seven-line groups went out
// of step, UTF-8 text and a byte-order mark that the game would show as
// strange characters, control bytes that the game shows as glyphs, repeated
// questions, equal and empty answers, correct answers other than 1 to 4,
// and an empty source. A spreadsheet given for a source is answered with
// the import command that reads it. Lines are numbered as an editor counts
// them, with the compiler's own number too where the two differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/file_system.h"
#include "tovdump/base/expected.h"

// What the compiler will do with the source; the values are tovdump's exit status.
enum class LintVerdict {
  Accepted = 0,              // compiles, nothing cut
  AcceptedWithFindings = 1,  // compiles, but fields lose bytes or something else needs a look
  Refused = 2,               // refused, or the run fails
};

// One observation, at a line of the source as the compiler counts lines (0:
// about the source as a whole), and at the same line as an editor counts them.
struct LintFinding {
  std::int64_t line;
  std::int64_t editorLine;
  std::string text;
};

struct SourceLint {
  std::int64_t lineCount = 0;
  std::vector<LintFinding> findings;  // in line order
  std::string summary;
  LintVerdict verdict = LintVerdict::Accepted;
};

// Reads the source at `path` to its end and tells what the compiler will make
// of it; `name` is the source as the findings name it, and the failure to
// read it at all is about `name`.
Expected<SourceLint> LintSource(const char* path, const char* name);
Expected<SourceLint> LintSource(const char* name);
// As LintSource, for a source already open and read from where it stands (a
// pipe held in a file of its own); `operand` is the source as a command that
// reads it names it ("-" for standard input).
Expected<SourceLint> LintOpenSource(OpenFile source, const char* name, const char* operand);
// The report: "NAME:LINE: text" for each finding, LINE as an editor counts,
// with " (the compiler's line N)" after the text where that differs; then
// "NAME: summary". NAME is shown Visible, here and in the findings' texts.
std::string FormatLint(const char* name, const SourceLint& lint);
