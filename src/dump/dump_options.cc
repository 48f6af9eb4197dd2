/*
 * Turns tovdump's arguments into DumpOptions and holds the help text. ParseDumpOptions goes
 * through the arguments once, from left to right, and sorts them into modes, an output name and
 * file names; tests that need the whole command line wait until the loop is over. The first thing
 * found wrong ends the parse and is returned as text.
 */
#include "dump/dump_options.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

struct ModeOption {
  std::string_view name;
  DumpMode mode;
};

// Writing the source has no entry, being what DumpOptions starts with. A new entry needs the
// array's size raised too.
constexpr std::array<ModeOption, 5> ModeOptions{{
    {"--json", DumpMode::Json},
    {"--check", DumpMode::Check},
    {"--lint", DumpMode::Lint},
    {"--help", DumpMode::Help},
    {"--version", DumpMode::Version},
}};

}  // namespace

std::string ParseDumpOptions(int argc, const char* const* argv, DumpOptions& options) {
  options = DumpOptions{};
  std::vector<std::string> files;
  // options.mode starts as Source and an empty output means standard output, so neither value
  // shows whether an option was given; these flags do.
  bool modeGiven = false;
  bool outputGiven = false;
  bool onlyFiles = false;
  for (int at = 1; at < argc; ++at) {
    std::string_view arg = argv[at];
    // A lone "-" and an empty argument count as file names, as does everything after "--".
    if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
      files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
      continue;
    }
    if (arg == "-o" || arg == "--output") {
      // The next argument is taken as the name whatever it looks like, even when it starts with a
      // dash.
      if (at + 1 == argc) return std::string(arg) + " needs a file name";
      options.output = argv[++at];
      outputGiven = true;
      continue;
    }
    if (arg.starts_with("--output=") || (arg.starts_with("-o") && !arg.starts_with("--"))) {
      // Cuts off "-o" (2 characters) or "--output=" (9), so "-oout.txt" and "--output=out.txt"
      // both give "out.txt".
      options.output = arg.substr(arg[1] == 'o' ? 2 : 9);
      outputGiven = true;
      continue;
    }
    const ModeOption* found = nullptr;
    for (const ModeOption& option : ModeOptions) {
      if (option.name == arg) found = &option;
    }
    if (found == nullptr) return "unknown option '" + std::string(arg) + "'";
    // Returns at once, so neither needs a file and the rest of the line is not looked at; a
    // mistake further left has already been answered.
    if (found->mode == DumpMode::Help || found->mode == DumpMode::Version) {
      options.mode = found->mode;
      return {};
    }
    // The same mode given twice is accepted; two different ones are not.
    if (modeGiven && options.mode != found->mode) {
      return "only one of --json, --check and --lint can be given";
    }
    options.mode = found->mode;
    modeGiven = true;
  }
  if (outputGiven && options.output.empty()) return "-o needs a file name";
  // Tested after the loop, so "-o x --check" and "--check -o x" get the same answer.
  if (outputGiven && (options.mode == DumpMode::Check || options.mode == DumpMode::Lint)) {
    return "-o is for the source and the JSON output; --check and --lint report on standard output";
  }
  if (files.empty()) return "no file given";
  if (files.size() > 1) return "one file at a time, not " + std::to_string(files.size());
  options.input = files.front();
  return {};
}

std::string DumpUsageText() {
  return "Usage: tovdump [-o FILE] DATABASE      write the database back as its source\n"
         "       tovdump --json [-o FILE] DATABASE  the records as JSON\n"
         "       tovdump --check DATABASE          check its records and their numbers\n"
         "       tovdump --lint SOURCE             tell what tovcomp will make of a source\n"
         "       tovdump --help | --version\n"
         "\n"
         "DATABASE is a file of 327-byte question records, such as TOVRANE.DAT or OLDDATA;\n"
         "SOURCE is a question source such as BASEBALL.TXT, seven lines per question.\n"
         "The source written back has CR LF line ends, and compiling it with tovcomp gives\n"
         "the same database byte for byte.\n"
         "\n"
         "  -o, --output FILE  write to FILE instead of standard output\n"
         "\n"
         "Exit status: 0 done (--check: sound; --lint: compiles with nothing cut);\n"
         "1 failure (--check: faults found; --lint: compiles, but fields are cut);\n"
         "2 --lint: the source is refused, the run would fail, or it cannot be read;\n"
         "64 a wrong command line.\n";
}
