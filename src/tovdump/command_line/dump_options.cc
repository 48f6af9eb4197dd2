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
    {"--check", DumpMode::Check},
    {"--lint", DumpMode::Lint},
    {"--import", DumpMode::Import},
    {"--diff", DumpMode::Diff},
    {"--stats", DumpMode::Stats},
    {"--list", DumpMode::List},
    {"--help", DumpMode::Help},
    {"--version", DumpMode::Version},
}};

// The options that take a value, as "--name VALUE" or "--name=VALUE".
enum class ValueOption { Output, Format, Encoding };

struct ValueOptionName {
  std::string_view name;
  ValueOption option;
};

constexpr std::array<ValueOptionName, 4> ValueOptions{{
    {"-o", ValueOption::Output},
    {"--output", ValueOption::Output},
    {"--format", ValueOption::Format},
    {"--encoding", ValueOption::Encoding},
}};

constexpr std::array<std::string_view, 3> ImportFormats{"csv", "tsv", "text"};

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
  if (outputGiven && !Is(mode, {DumpMode::Source, DumpMode::Json, DumpMode::Csv, DumpMode::Import})) {
    return "-o is for the source, JSON, CSV and import outputs; --check, --lint, --diff, "
           "--stats and --list report on standard output";
  }
  if (options.utf8 && !Is(mode, {DumpMode::Source, DumpMode::Json, DumpMode::Csv, DumpMode::Diff,
                                 DumpMode::Stats})) {
    return "--utf8 is for the source, JSON, CSV, --diff and --stats outputs";
  }
  if (options.bytes && options.utf8) return "--bytes and --utf8 ask for opposite forms; give one";
  if (options.bytes && !(Is(mode, {DumpMode::Source, DumpMode::Json}) || options.json)) {
    return "--bytes is for the source and the JSON outputs (--json, and --diff and --stats with "
           "--json)";
  }
  if (options.asStored && mode != DumpMode::List) return "--as-stored goes with --list";
  if ((!options.format.empty() || !options.encoding.empty()) && mode != DumpMode::Import) {
    return "--format and --encoding go with --import";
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
    if (arg == "--bytes") {
      options.bytes = true;
      continue;
    }
    if (arg == "--as-stored") {
      options.asStored = true;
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
          if (!known) return "--format is csv, tsv or text, not '" + std::string(value) + "'";
          options.format = value;
          break;
        }
        case ValueOption::Encoding:
          if (value.empty()) return "--encoding needs a name";
          options.encoding = value;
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
      return "only one of --csv, --check, --lint, --import, --diff, --stats and --list can be "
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
  return "Usage: tovdump [--utf8 | --bytes] [-o FILE] DATABASE\n"
         "       tovdump --json [--bytes] [-o FILE] DATABASE\n"
         "       tovdump --csv [-o FILE] DATABASE\n"
         "       tovdump --import [--format FORMAT] [--encoding NAME] [-o FILE] TABLE\n"
         "       tovdump --check DATABASE\n"
         "       tovdump --lint SOURCE\n"
         "       tovdump --diff [--json [--bytes]] OLD NEW\n"
         "       tovdump --stats [--json [--bytes]] FILE\n"
         "       tovdump --list [--as-stored] FILE\n"
         "       tovdump --help | --version\n"
         "\n"
         "  (no mode)   the database back as its source; compiled, the same bytes (on a\n"
         "              terminal shown as UTF-8 text)\n"
         "  --json      the records as JSON, texts in UTF-8\n"
         "  --csv       the records as CSV in UTF-8, for a spreadsheet\n"
         "  --import    a source from a spreadsheet's CSV or TSV, or from UTF-8 text\n"
         "  --check     check a database's records and their numbers\n"
         "  --lint      tell what tovcomp will make of a source, and what to look at\n"
         "  --diff      what changed from OLD to NEW, keyed on the question text\n"
         "  --stats     a database's or source's questions, correct answers, repeats\n"
         "  --list      a database's or source's questions to read: numbered, answers A to D,\n"
         "              the correct one starred, in UTF-8\n"
         "\n"
         "DATABASE is a file of 327-byte records such as TOVRANE.DAT or OLDDATA; SOURCE\n"
         "is a question source such as BASEBALL.TXT, seven lines per question, in code\n"
         "page 437 with CR LF line ends; TABLE is CSV or TSV with a header row (question\n"
         "or question1 and question2, answer1 to answer4, correct), or the seven-line\n"
         "format in UTF-8. A file named - is standard input.\n"
         "\n"
         "  -o, --output FILE  write to FILE (- for standard output); FILE is replaced\n"
         "                     only once the output is complete, and never the input\n"
         "  --utf8             the source decoded from code page 437 into UTF-8, even\n"
         "                     into a file or a pipe\n"
         "  --bytes            texts as their bytes: the source even on a terminal, and\n"
         "                     in JSON each byte escaped (\\u00XX) rather than text\n"
         "  --format FORMAT    the import's input: csv, tsv or text; by default from the\n"
         "                     name's extension (.csv, .tsv or .tab, .txt)\n"
         "  --encoding NAME    the import's input is in NAME (an iconv name), not UTF-8\n"
         "  --as-stored        with --list: each question as its record holds it, every\n"
         "                     field at its width, what a compile cuts shown after it\n"
         "\n"
         "Exit status: 0 done (--check: sound; --lint: nothing to report; --diff: the\n"
         "same); 1 failure, nothing written (--check: faults; --lint: compiles, with\n"
         "findings; --diff: the databases differ; --list: the file stops short of a\n"
         "whole question); 2 --lint: the source is refused (a spreadsheet among them), the\n"
         "run would fail, or it cannot be read; --diff: trouble; 64 a wrong command line.\n"
         "See tovdump(1) for the details.\n";
}
