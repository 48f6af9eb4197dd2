// tovdump's command line: what to do, with which file, and where the output goes.
#pragma once

#include <string>

enum class DumpMode {
  Source,   // the database written back as its source (no mode option)
  Json,     // --json
  Check,    // --check
  Lint,     // --lint
  Help,     // --help
  Version,  // --version
};

struct DumpOptions {
  DumpMode mode = DumpMode::Source;
  std::string input;   // the database, or the source for --lint
  std::string output;  // -o FILE; empty: standard output
};

// The exit status of a wrong command line.
inline constexpr int UsageStatus = 64;

// Reads the arguments after the program name into `options`; the answer is
// what is wrong with them, or empty.
std::string ParseDumpOptions(int argc, const char* const* argv, DumpOptions& options);
// The text of --help.
std::string DumpUsageText();
