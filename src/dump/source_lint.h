// The check of a question source before a run: it reads the source with the
// compiler's own reader and tells, line by line, what the compiler will make
// of it: the line count and whether it is accepted, line ends the compiler
// will not see, the fields it will cut, and where the seven-line groups went
// out of step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the compiler will do with the source; the values are tovdump's exit status.
enum class LintVerdict {
  Accepted = 0,          // compiles, nothing cut
  AcceptedWithCuts = 1,  // compiles, but fields lose bytes
  Refused = 2,           // refused, or the run fails
};

// One observation, at a line of the source as the compiler counts lines (0:
// about the source as a whole).
struct LintFinding {
  std::int64_t line;
  std::string text;
};

struct SourceLint {
  std::int64_t lineCount = 0;
  std::vector<LintFinding> findings;  // in line order
  std::string summary;
  LintVerdict verdict = LintVerdict::Accepted;
  std::string failure;  // not empty when the source could not be read at all
};

// Reads the source `name` to its end and tells what the compiler will make of it.
SourceLint LintSource(const char* name);
// The report: "NAME:LINE: text" for each finding, then "NAME: summary".
std::string FormatLint(const char* name, const SourceLint& lint);
