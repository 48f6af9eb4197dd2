// SPDX-License-Identifier: MIT
#include "tovdump/command_line/dump_options.h"

#include <array>
#include <string_view>

namespace {

struct ModeOption {
  std::string_view name;
  DumpMode mode;
};

// The options that choose what tovdump does; at most one of them is given
// (--json also goes with --diff and --stats, where it shapes their report).
constexpr std::array<ModeOption, 10> ModeOptions{{
    {"--json", DumpMode::Json},
    {"--csv", DumpMode::Csv},
    {"--xlsx", DumpMode::Xlsx},
    {"--check", DumpMode::Check},
    {"--lint", DumpMode::Lint},
    {"--import", DumpMode::Import},
    {"--diff", DumpMode::Diff},
    {"--stats", DumpMode::Stats},
    {"--help", DumpMode::Help},
    {"--version", DumpMode::Version},
}};

// The options that take a value, as "--name VALUE" or "--name=VALUE".
enum class ValueOption { Output, Format, Encoding, Sheet };

struct ValueOptionName {
  std::string_view name;
  ValueOption option;
};

constexpr std::array<ValueOptionName, 5> ValueOptions{{
    {"-o", ValueOption::Output},
    {"--output", ValueOption::Output},
    {"--format", ValueOption::Format},
    {"--encoding", ValueOption::Encoding},
    {"--sheet", ValueOption::Sheet},
}};

constexpr std::array<std::string_view, 6> ImportFormats{"csv", "tsv", "text", "xlsx", "ods", "xls"};

bool Is(DumpMode mode, std::initializer_list<DumpMode> modes) {
  for (DumpMode m : modes) {
    if (m == mode) return true;
  }
  return false;
}

// What is wrong with the options once all are read, or empty.
std::string CheckCombination(const DumpOptions& options, bool outputGiven) {
  DumpMode mode = options.mode;
  if (outputGiven && options.output.empty()) return "-o needs a file name";
  if (mode == DumpMode::Xlsx && (options.output.empty() || options.output == "-")) {
    return "--xlsx writes a workbook, which goes to a file only: give -o FILE.xlsx";
  }
  if (outputGiven && !Is(mode, {DumpMode::Source, DumpMode::Json, DumpMode::Csv, DumpMode::Xlsx,
                                DumpMode::Import})) {
    return "-o is for the source, JSON, CSV, workbook and import outputs; --check, --lint, --diff "
           "and --stats report on standard output";
  }
  if (options.utf8 && !Is(mode, {DumpMode::Source, DumpMode::Json, DumpMode::Csv, DumpMode::Diff,
                                 DumpMode::Stats})) {
    return "--utf8 is for the source, JSON, CSV, --diff and --stats outputs";
  }
  if ((!options.format.empty() || !options.encoding.empty() || !options.sheet.empty()) &&
      mode != DumpMode::Import) {
    return "--format, --encoding and --sheet go with --import";
  }
  std::size_t wanted = mode == DumpMode::Diff ? 2 : 1;
  if (options.inputs.empty()) return "no file given";
  if (options.inputs.size() != wanted) {
    if (mode == DumpMode::Diff) return "--diff compares two databases, OLD and NEW";
    return "one file at a time, not " + std::to_string(options.inputs.size());
  }
  if (wanted == 2 && options.inputs[0] == "-" && options.inputs[1] == "-") {
    return "standard input can be only one of the two databases";
  }
  return {};
}

}  // namespace

std::string ParseDumpOptions(int argc, const char* const* argv, DumpOptions& options) {
  options = DumpOptions{};
  bool modeGiven = false;  // a mode other than --json
  bool jsonGiven = false;
  bool outputGiven = false;
  bool onlyFiles = false;
  for (int at = 1; at < argc; ++at) {
    std::string_view arg = argv[at];
    if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
      options.inputs.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
      continue;
    }
    if (arg == "--utf8") {
      options.utf8 = true;
      continue;
    }
    const ValueOptionName* valued = nullptr;
    std::string_view value;
    for (const ValueOptionName& option : ValueOptions) {
      if (arg == option.name) {
        if (at + 1 == argc) return std::string(arg) + " needs a value";
        valued = &option;
        value = argv[++at];
      } else if (arg.starts_with(option.name) && arg.size() > option.name.size() &&
                 (arg[option.name.size()] == '=' || option.name == "-o")) {
        valued = &option;
        value = arg.substr(option.name.size() + (arg[option.name.size()] == '=' ? 1 : 0));
      }
      if (valued != nullptr) break;
    }
    if (valued != nullptr) {
      switch (valued->option) {
        case ValueOption::Output:
          options.output = value;
          outputGiven = true;
          break;
        case ValueOption::Format: {
          bool known = false;
          for (std::string_view format : ImportFormats) known = known || format == value;
          if (!known) {
            return "--format is csv, tsv, text, xlsx, ods or xls, not '" + std::string(value) + "'";
          }
          options.format = value;
          break;
        }
        case ValueOption::Encoding:
          if (value.empty()) return "--encoding needs a name";
          options.encoding = value;
          break;
        case ValueOption::Sheet:
          if (value.empty()) return "--sheet needs a name";
          options.sheet = value;
          break;
      }
      continue;
    }
    const ModeOption* found = nullptr;
    for (const ModeOption& option : ModeOptions) {
      if (option.name == arg) found = &option;
    }
    if (found == nullptr) return "unknown option '" + std::string(arg) + "'";
    if (found->mode == DumpMode::Help || found->mode == DumpMode::Version) {
      options.mode = found->mode;
      return {};
    }
    if (found->mode == DumpMode::Json) {
      jsonGiven = true;
      continue;
    }
    if (modeGiven && options.mode != found->mode) {
      return "only one of --csv, --check, --lint, --import, --diff, --stats and --xlsx can be "
             "given";
    }
    options.mode = found->mode;
    modeGiven = true;
  }
  if (jsonGiven) {
    if (!modeGiven) {
      options.mode = DumpMode::Json;
    } else if (Is(options.mode, {DumpMode::Diff, DumpMode::Stats})) {
      options.json = true;
    } else {
      return "--json is a mode of its own, or the form of the --diff and --stats reports";
    }
  }
  return CheckCombination(options, outputGiven);
}

std::string DumpUsageText() {
  return "Usage: tovdump [--utf8] [-o FILE] DATABASE\n"
         "       tovdump --json [--utf8] [-o FILE] DATABASE\n"
         "       tovdump --csv [-o FILE] DATABASE\n"
         "       tovdump --xlsx -o FILE DATABASE\n"
         "       tovdump --import [--format FORMAT] [--encoding NAME] [--sheet NAME]\n"
         "               [-o FILE] TABLE\n"
         "       tovdump --check DATABASE\n"
         "       tovdump --lint SOURCE\n"
         "       tovdump --diff [--json] [--utf8] OLD NEW\n"
         "       tovdump --stats [--json] [--utf8] FILE\n"
         "       tovdump --help | --version\n"
         "\n"
         "  (no mode)   the database back as its source; compiled, the same bytes\n"
         "  --json      the records as JSON\n"
         "  --csv       the records as CSV in UTF-8, for a spreadsheet\n"
         "  --xlsx      the records as a workbook of text cells, which keeps them through\n"
         "              a spreadsheet's open and save\n"
         "  --import    a source from a workbook (.xlsx, .ods), a CSV or TSV, or UTF-8 text\n"
         "  --check     check a database's records and their numbers\n"
         "  --lint      tell what tovcomp will make of a source, and what to look at\n"
         "  --diff      what changed from OLD to NEW, keyed on the question text\n"
         "  --stats     a database's or source's questions, correct answers, repeats\n"
         "\n"
         "DATABASE is a file of 327-byte records such as TOVRANE.DAT or OLDDATA; SOURCE\n"
         "is a question source such as BASEBALL.TXT, seven lines per question, in code\n"
         "page 437 with CR LF line ends; TABLE is a workbook's sheet, CSV or TSV with a\n"
         "header row (question or question1 and question2, answer1 to answer4, correct),\n"
         "or the seven-line format in UTF-8. A file named - is standard input.\n"
         "\n"
         "  -o, --output FILE  write to FILE (- for standard output); FILE is replaced\n"
         "                     only once the output is complete, and never the input\n"
         "  --utf8             texts decoded from code page 437, not escaped bytes\n"
         "  --format FORMAT    the import's input: csv, tsv, text, xlsx or ods; by default\n"
         "                     a workbook by its content, else by the name's extension\n"
         "                     (.xlsx, .ods, .csv, .tsv or .tab, .txt)\n"
         "  --encoding NAME    the import's input is in NAME (an iconv name), not UTF-8\n"
         "  --sheet NAME       the workbook's sheet to import; by default the first\n"
         "\n"
         "Exit status: 0 done (--check: sound; --lint: nothing to report; --diff: the\n"
         "same); 1 failure, nothing written (--check: faults; --lint: compiles, with\n"
         "findings; --diff: the databases differ); 2 --lint: the source is refused, the\n"
         "run would fail, or it cannot be read; --diff: trouble; 64 a wrong command line.\n"
         "See tovdump(1) for the details.\n";
}
