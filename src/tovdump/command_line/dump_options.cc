// SPDX-License-Identifier: MIT
// tovdump's options as one table, read by the parser and by --help alike.
#include "tovdump/command_line/dump_options.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tovdump/import/answer_balance.h"
#include "tovdump/text/listed_items.h"

namespace {

// A set of modes, one bit each.
class ModeSet {
 public:
  constexpr ModeSet(std::initializer_list<DumpMode> modes) {
    for (DumpMode mode : modes) bits_ |= Bit(mode);
  }
  // Every mode, those added later among them: nothing to extend by hand.
  static constexpr ModeSet Every() {
    ModeSet every{};
    every.bits_ = ~0u;
    return every;
  }
  [[nodiscard]] constexpr bool Has(DumpMode mode) const { return (bits_ & Bit(mode)) != 0; }

 private:
  // One bit a mode: more than 32 modes want a wider set, and a set naming one
  // past its bits does not build, the shift being no constant.
  static constexpr unsigned Bit(DumpMode mode) { return 1u << static_cast<unsigned>(mode); }

  unsigned bits_ = 0;
};

constexpr ModeSet EveryMode = ModeSet::Every();

// What the options read so far have said.
struct ParseState {
  DumpOptions& options;
  bool modeGiven = false;  // a mode option other than --json
  bool jsonGiven = false;
  bool outputGiven = false;
  bool onlyFiles = false;  // after "--"
  bool done = false;       // --help or --version: the rest is not read
};

struct DumpOption;

// What an option does with its value (empty for one that takes none), or
// the complaint.
using OptionAction = Failure (*)(ParseState& state, const DumpOption& option,
                                 std::string_view value);

// Where an option stands in --help.
enum class HelpPart {
  Modes,    // under the usage, with what each mode does
  Options,  // after the operands, with the options that go with modes
  None,     // not in --help
};

struct DumpOption {
  std::string_view shortName;  // "-o"; empty when it has none
  std::string_view longName;   // "--output"
  std::string_view value;      // the value's name in --help; empty: it takes none; in
                               // brackets ("[=SEED]"): it may be left out, given after '='
  HelpPart part;
  std::string_view help;       // its text in --help, lines apart by '\n'
  ModeSet modes;               // the modes it goes with
  std::string_view elsewhere;  // the complaint when given with another mode
  OptionAction action;
  std::optional<DumpMode> chooses = std::nullopt;  // the mode a mode option chooses
};

std::string OnlyOneModeText();

Failure ChooseMode(ParseState& state, const DumpOption& option, std::string_view /*value*/) {
  DumpMode mode = *option.chooses;
  if (state.modeGiven && state.options.mode != mode) return OnlyOneModeText();
  state.options.mode = mode;
  state.modeGiven = true;
  return {};
}

// Help and the version are answered whatever else the line holds.
template <DumpMode mode>
Failure Answer(ParseState& state, const DumpOption& /*option*/, std::string_view /*value*/) {
  state.options.mode = mode;
  state.done = true;
  return {};
}

// --json alone is the JSON dump; beside --diff or --stats, the form of their report.
Failure AskForJson(ParseState& state, const DumpOption& /*option*/, std::string_view /*value*/) {
  state.jsonGiven = true;
  return {};
}

Failure AskForUtf8(ParseState& state, const DumpOption& /*option*/, std::string_view /*value*/) {
  state.options.utf8 = true;
  return {};
}

Failure AskForBytes(ParseState& state, const DumpOption& /*option*/, std::string_view /*value*/) {
  state.options.bytes = true;
  return {};
}

Failure AskForStored(ParseState& state, const DumpOption& /*option*/, std::string_view /*value*/) {
  state.options.asStored = true;
  return {};
}

Failure AskForNewFile(ParseState& state, const DumpOption& /*option*/, std::string_view /*value*/) {
  state.options.newFile = true;
  return {};
}

// An empty name is refused once the whole line is read, so that an earlier
// fault of the line is told first.
Failure SetOutput(ParseState& state, const DumpOption& /*option*/, std::string_view value) {
  state.options.output = value;
  state.outputGiven = true;
  return {};
}

struct FormatName {
  std::string_view name;
  ImportFormat format;
};

// clang-format off
constexpr FormatName FormatNames[] = {
    {"csv", ImportFormat::Csv},
    {"tsv", ImportFormat::Tsv},
    {"text", ImportFormat::Text},
    {"xlsx", ImportFormat::Xlsx},
    {"ods", ImportFormat::Ods},
    {"xls", ImportFormat::Xls},
    {"aiken", ImportFormat::Aiken},
    {"gift", ImportFormat::Gift},
    {"moodle", ImportFormat::Moodle},
    {"opentdb", ImportFormat::OpenTdb},
};
// clang-format on

Failure SetFormat(ParseState& state, const DumpOption& /*option*/, std::string_view value) {
  for (const FormatName& known : FormatNames) {
    if (known.name == value) {
      state.options.import.format = known.format;
      return {};
    }
  }
  std::vector<std::string> names;
  names.reserve(std::size(FormatNames));
  for (const FormatName& known : FormatNames) names.emplace_back(known.name);
  return "--format is " + Listed(names, ListedAs::OneOf) + ", not '" + std::string(value) + "'";
}

Failure SetEncoding(ParseState& state, const DumpOption& /*option*/, std::string_view value) {
  if (value.empty()) return "--encoding needs a name";
  state.options.import.encoding = value;
  return {};
}

Failure SetOpenTdbEncoding(ParseState& state, const DumpOption& /*option*/,
                           std::string_view value) {
  state.options.import.opentdbEncoding = OpenTdbEncodingNamed(value);
  if (state.options.import.opentdbEncoding) return {};
  return "--opentdb-encoding is html, url3986, urlLegacy or base64, not '" + std::string(value) +
         "'";
}

Failure AskToSkipUnfit(ParseState& state, const DumpOption& /*option*/,
                       std::string_view /*value*/) {
  state.options.import.skipUnfit = true;
  return {};
}

Failure AskForCorrectFromZero(ParseState& state, const DumpOption& /*option*/,
                              std::string_view /*value*/) {
  state.options.import.correctFromZero = true;
  return {};
}

Failure SetSheet(ParseState& state, const DumpOption& /*option*/, std::string_view value) {
  if (value.empty()) return "--sheet needs a name";
  state.options.import.sheet = value;
  return {};
}

Failure AskForOneQuestionColumn(ParseState& state, const DumpOption& /*option*/,
                                std::string_view /*value*/) {
  state.options.table.shape.oneQuestionColumn = true;
  return {};
}

Failure AskForCorrectLetters(ParseState& state, const DumpOption& /*option*/,
                             std::string_view /*value*/) {
  state.options.table.shape.correctLetters = true;
  return {};
}

Failure AskForBom(ParseState& state, const DumpOption& /*option*/, std::string_view /*value*/) {
  state.options.table.bom = true;
  return {};
}

Failure AskForForce(ParseState& state, const DumpOption& /*option*/, std::string_view /*value*/) {
  state.options.table.force = true;
  return {};
}

// A separator as it is typed: one character, or "tab" for the one that is hard to type.
Failure SetSeparator(ParseState& state, const DumpOption& /*option*/, std::string_view value) {
  if (value == "tab" || value == "\\t") value = "\t";
  if (value.size() != 1 || value == "\"" || value == "\r" || value == "\n") {
    return "--separator is one character (',', ';', '|') or tab, not '" + std::string(value) + "'";
  }
  state.options.import.separator = value[0];
  return {};
}

Failure AskForTranslit(ParseState& state, const DumpOption& /*option*/,
                       std::string_view /*value*/) {
  state.options.import.translit = true;
  return {};
}

Failure SetColumns(ParseState& state, const DumpOption& /*option*/, std::string_view value) {
  return ParseColumnChoices(value, state.options.import.columns);
}

// The seed is a number, so that it can be written down and given again.
Failure SetShuffleSeed(ParseState& state, const DumpOption& /*option*/, std::string_view value) {
  std::uint64_t seed = DefaultShuffleSeed;
  if (!value.empty()) {
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (error != std::errc() || end != value.data() + value.size()) {
      return "--shuffle-answers=SEED takes a number from 0 to 18446744073709551615, not '" +
             std::string(value) + "'";
    }
  }
  state.options.import.shuffleSeed = seed;
  return {};
}

Failure AskToKeepAnswerOrder(ParseState& state, const DumpOption& /*option*/,
                             std::string_view /*value*/) {
  state.options.import.keepAnswerOrder = true;
  return {};
}

Failure EndOptions(ParseState& state, const DumpOption& /*option*/, std::string_view /*value*/) {
  state.onlyFiles = true;
  return {};
}

constexpr std::string_view ImportElsewhere =
    "--format, --encoding, --sheet and --columns go with --import";

constexpr std::string_view BytesElsewhere =
    "--bytes is for the source and the JSON outputs (--json, and --diff and --stats with --json)";

// Every option, in the order --help shows them. A mode option goes with every
// mode, as a second mode is refused as soon as it is read. Each row: the short
// and long names, the value's name (empty: none) and where --help shows it,
// then its help; the modes it goes with, the complaint elsewhere, and what it
// does.
// clang-format off
constexpr DumpOption Options[] = {
    {"",   "--json",     "",       HelpPart::Modes,   "the records as JSON, texts in UTF-8",
     EveryMode, "", AskForJson},
    {"",   "--csv",      "",       HelpPart::Modes,   "the records as CSV in UTF-8, for a spreadsheet",
     EveryMode, "", ChooseMode, DumpMode::Csv},
    {"",   "--xlsx",     "",       HelpPart::Modes,   "the records as a workbook of text cells, which keeps them through\n"
                                                      "a spreadsheet's open and save",
     EveryMode, "", ChooseMode, DumpMode::Xlsx},
    {"",   "--aiken",    "",       HelpPart::Modes,   "the records as an Aiken bank in UTF-8, for a quiz platform",
     EveryMode, "", ChooseMode, DumpMode::Aiken},
    {"",   "--gift",     "",       HelpPart::Modes,   "the records as a GIFT bank in UTF-8, for a quiz platform",
     EveryMode, "", ChooseMode, DumpMode::Gift},
    {"",   "--import",   "",       HelpPart::Modes,   "a source from a workbook (.xlsx, .ods), a CSV or TSV, UTF-8 text,\n"
                                                      "or an Aiken, GIFT, Moodle XML or Open Trivia DB bank; of\n"
                                                      "several, each by its own format, joined in order",
     EveryMode, "", ChooseMode, DumpMode::Import},
    {"",   "--check",    "",       HelpPart::Modes,   "check a database's records and their numbers",
     EveryMode, "", ChooseMode, DumpMode::Check},
    {"",   "--lint",     "",       HelpPart::Modes,   "tell what tovcomp will make of a source, and what to look at",
     EveryMode, "", ChooseMode, DumpMode::Lint},
    {"",   "--diff",     "",       HelpPart::Modes,   "what changed from OLD to NEW, keyed on the question text;\n"
                                                      "each a database, a source or a spreadsheet, as tovcomp compiles it",
     EveryMode, "", ChooseMode, DumpMode::Diff},
    {"",   "--stats",    "",       HelpPart::Modes,   "a database's or source's questions, correct answers, repeats",
     EveryMode, "", ChooseMode, DumpMode::Stats},
    {"",   "--list",     "",       HelpPart::Modes,   "a database's or source's questions to read: numbered,\n"
                                                      "answers A to D, the correct one starred, in UTF-8",
     EveryMode, "", ChooseMode, DumpMode::List},

    {"-o", "--output",   "FILE",   HelpPart::Options, "write to FILE (- for standard output); FILE is replaced\n"
                                                      "only once the output is complete, and never the input",
     {DumpMode::Source, DumpMode::Json, DumpMode::Csv, DumpMode::Xlsx, DumpMode::Import, DumpMode::Aiken,
      DumpMode::Gift},
     "-o is for the source, JSON, CSV, workbook, Aiken, GIFT and import outputs; --check, --lint, --diff, "
     "--stats and --list report on standard output",
     SetOutput},
    {"",   "--utf8",     "",       HelpPart::Options, "the source decoded from code page 437 into UTF-8, even\n"
                                                      "into a file or a pipe",
     {DumpMode::Source, DumpMode::Json, DumpMode::Csv, DumpMode::Diff, DumpMode::Stats},
     "--utf8 is for the source, JSON, CSV, --diff and --stats outputs",
     AskForUtf8},
    // With --diff and --stats only beside --json: CheckCombination holds that.
    {"",   "--bytes",    "",       HelpPart::Options, "texts as their bytes: the source even on a terminal, and\n"
                                                      "in JSON each byte past printable ASCII as \\u00XX, not text",
     {DumpMode::Source, DumpMode::Json, DumpMode::Diff, DumpMode::Stats}, BytesElsewhere,
     AskForBytes},
    {"",   "--one-question-column", "", HelpPart::Options,
                                                      "with --csv or --xlsx: the two question lines as one\n"
                                                      "question column, where each wraps back the same",
     {DumpMode::Csv, DumpMode::Xlsx}, "--one-question-column goes with --csv and --xlsx",
     AskForOneQuestionColumn},
    {"",   "--correct-letters", "", HelpPart::Options, "with --csv or --xlsx: the correct answer as A to D",
     {DumpMode::Csv, DumpMode::Xlsx}, "--correct-letters goes with --csv and --xlsx",
     AskForCorrectLetters},
    {"",   "--bom",      "",       HelpPart::Options, "with --csv: a UTF-8 byte-order mark first, for Excel",
     {DumpMode::Csv}, "--bom goes with --csv", AskForBom},
    {"",   "--force",    "",       HelpPart::Options, "with --csv or --xlsx: -o replaces even a sheet that has\n"
                                                      "columns the export does not write",
     {DumpMode::Csv, DumpMode::Xlsx}, "--force goes with --csv and --xlsx", AskForForce},
    {"",   "--as-stored", "",      HelpPart::Options, "with --list: each question as its record holds it, every\n"
                                                      "field at its width, what a compile cuts shown after it",
     {DumpMode::List}, "--as-stored goes with --list", AskForStored},
    {"",   "--new-file", "",       HelpPart::Options, "with --diff: a side that does not exist is taken as empty,\n"
                                                      "for the first round, before any OLDDATA",
     {DumpMode::Diff}, "--new-file goes with --diff", AskForNewFile},
    {"",   "--format",   "FORMAT", HelpPart::Options, "the import's input: csv, tsv, text, xlsx, ods, xls (to be\n"
                                                      "told how to save it as one of those two), aiken, gift,\n"
                                                      "moodle or opentdb; by default a workbook by its content,\n"
                                                      "else by the name's extension (.xlsx, .ods, .csv, .tsv or\n"
                                                      ".tab, .txt, .gift, .xml, .json), a .txt by what it holds",
     {DumpMode::Import}, ImportElsewhere, SetFormat},
    {"",   "--encoding", "NAME",   HelpPart::Options, "the import's input is in NAME (an iconv name), not UTF-8",
     {DumpMode::Import}, ImportElsewhere, SetEncoding},
    {"",   "--sheet",    "NAME",   HelpPart::Options, "the workbook's sheet to import; by default the first",
     {DumpMode::Import}, ImportElsewhere, SetSheet},
    {"",   "--columns",  "COLUMN=HEADER,...", HelpPart::Options,
                                                      "the import's columns (question, question1, question2,\n"
                                                      "answer1 to answer4, correct, wrong1 to wrong3) found\n"
                                                      "under these headers",
     {DumpMode::Import}, ImportElsewhere, SetColumns},
    {"",   "--correct-from-zero", "", HelpPart::Options,
                                                      "a table's correct column counts the answers from 0:\n"
                                                      "0 is answer 1 and 3 is answer 4",
     {DumpMode::Import}, "--correct-from-zero goes with --import", AskForCorrectFromZero},
    {"",   "--separator", "X",     HelpPart::Options, "the CSV's separator (',', ';', tab); by default a sep=X\n"
                                                      "first line's, else the one the header row holds most of",
     {DumpMode::Import}, "--separator goes with --import", SetSeparator},
    {"",   "--translit", "",       HelpPart::Options, "each character of any input that code page 437 lacks\n"
                                                      "as its nearest text (’ as ', … as ..., ã as a, ﬁ as fi),\n"
                                                      "each kind counted",
     {DumpMode::Import}, "--translit goes with --import", AskForTranslit},
    {"",   "--skip-unfit", "",     HelpPart::Options, "any question or row that cannot become a record left out\n"
                                                      "and listed with its reason, not refused; then how many\n"
                                                      "were taken and left out",
     {DumpMode::Import}, "--skip-unfit goes with --import", AskToSkipUnfit},
    {"",   "--opentdb-encoding", "ENC", HelpPart::Options,
                                                      "an Open Trivia DB bank's texts are in ENC: html, url3986,\n"
                                                      "urlLegacy or base64; by default told by what they hold",
     {DumpMode::Import}, "--opentdb-encoding goes with --import", SetOpenTdbEncoding},
    {"",   "--shuffle-answers", "[=SEED]", HelpPart::Options,
                                                      "move each question's answers so that the correct ones\n"
                                                      "stand evenly at 1 to 4, but where they refer to each\n"
                                                      "other; the same SEED (by default 1), the same source",
     {DumpMode::Import}, "--shuffle-answers goes with --import", SetShuffleSeed},
    {"",   "--keep-answer-order", "", HelpPart::Options,
                                                      "an input whose right answer stands apart from the wrong\n"
                                                      "ones (Open Trivia DB) keeps it at 1; by default its\n"
                                                      "answers are spread as by --shuffle-answers",
     {DumpMode::Import}, "--keep-answer-order goes with --import", AskToKeepAnswerOrder},
    {"-h", "--help",     "",       HelpPart::Options, "this summary; nothing else is done",
     EveryMode, "", Answer<DumpMode::Help>},
    {"-V", "--version",  "",       HelpPart::Options, "the version; nothing else is done",
     EveryMode, "", Answer<DumpMode::Version>},
    // The rest of the line is files, even those named like an option.
    {"",   "--",         "",       HelpPart::None,    "",
     EveryMode, "", EndOptions},
};
// clang-format on

constexpr std::size_t OptionCount = std::size(Options);

// The refusal of a second mode: the mode options, in the order of DumpMode.
std::string OnlyOneModeText() {
  std::vector<const DumpOption*> choosing;
  for (const DumpOption& option : Options) {
    if (option.chooses) choosing.push_back(&option);
  }
  std::stable_sort(choosing.begin(), choosing.end(), [](const DumpOption* a, const DumpOption* b) {
    return *a->chooses < *b->chooses;
  });
  std::vector<std::string> names;
  names.reserve(choosing.size());
  for (const DumpOption* option : choosing) names.emplace_back(option->longName);
  return "only one of " + Listed(names) + " can be given";
}

// The option an argument names, and its value.
struct OptionFound {
  const DumpOption* option = nullptr;
  std::string_view value;
  bool valueIsNext = false;  // the value is the next argument
  bool valueEmpty = false;   // '=' and nothing after it, for a value that may be left out
};

// `option` with its value when `arg` is its `name`: alone, or with the value
// after '=' ("--output=FILE") or, after a short name, joined to it ("-oFILE",
// "-o=FILE"). An option that takes no value is named only alone.
std::optional<OptionFound> Match(const DumpOption& option, std::string_view name,
                                 std::string_view arg) {
  if (name.empty() || !arg.starts_with(name)) return std::nullopt;
  std::string_view rest = arg.substr(name.size());
  bool takesValue = !option.value.empty();
  bool mayLeaveOut = option.value.starts_with('[');
  if (rest.empty()) return OptionFound{&option, {}, takesValue && !mayLeaveOut};
  if (!takesValue) return std::nullopt;
  if (rest.front() == '=') {
    rest.remove_prefix(1);
    // "--shuffle-answers=" would read as the option left without its value.
    if (mayLeaveOut && rest.empty()) return OptionFound{&option, {}, false, true};
  } else if (mayLeaveOut || name != option.shortName) {
    return std::nullopt;
  }
  return OptionFound{&option, rest, false};
}

OptionFound FindOption(std::string_view arg) {
  for (const DumpOption& option : Options) {
    for (std::string_view name : {option.shortName, option.longName}) {
      if (std::optional<OptionFound> found = Match(option, name, arg)) return *found;
    }
  }
  return {};
}

const DumpOption* OptionNamed(std::string_view longName) {
  for (const DumpOption& option : Options) {
    if (option.longName == longName) return &option;
  }
  return nullptr;
}

// What is wrong with the files for the mode, if anything.
Failure CheckFiles(const DumpOptions& options) {
  if (options.inputs.empty()) return "no file given";
  if (options.mode == DumpMode::Diff) {
    if (options.inputs.size() != 2) return "--diff compares two files, OLD and NEW";
    if (options.inputs[0] == "-" && options.inputs[1] == "-") {
      return "standard input can be only one of the two databases";
    }
  } else if (options.mode == DumpMode::Import) {
    // Several banks are joined in order, each read by its own format.
    if (std::count(options.inputs.begin(), options.inputs.end(), "-") > 1) {
      return "standard input can be only one of the inputs";
    }
  } else if (options.inputs.size() != 1) {
    return "one file at a time, not " + std::to_string(options.inputs.size());
  }
  return {};
}

// What is wrong with the options once all are read, if anything.
Failure CheckCombination(ParseState& state, std::span<const bool, OptionCount> given) {
  DumpOptions& options = state.options;
  if (state.jsonGiven) {
    if (!state.modeGiven) {
      options.mode = DumpMode::Json;
    } else if (options.mode == DumpMode::Diff || options.mode == DumpMode::Stats) {
      options.report = ReportForm::Json;
    } else {
      return "--json is a mode of its own, or the form of the --diff and --stats reports";
    }
  }
  if (state.outputGiven && options.output.empty()) return "-o needs a file name";
  if (options.mode == DumpMode::Xlsx && (options.output.empty() || options.output == "-")) {
    return "--xlsx writes a workbook, which goes to a file only: give -o FILE.xlsx";
  }
  if (options.bytes && options.utf8) return "--bytes and --utf8 ask for opposite forms; give one";
  for (std::size_t at = 0; at < OptionCount; ++at) {
    if (given[at] && !Options[at].modes.Has(options.mode))
      return std::string(Options[at].elsewhere);
  }
  bool report = options.mode == DumpMode::Diff || options.mode == DumpMode::Stats;
  if (options.bytes && report && options.report != ReportForm::Json) {
    return std::string(BytesElsewhere);
  }
  return CheckFiles(options);
}

// "  NAME" and its help, the help's lines starting at `column`.
void AppendHelpEntry(std::string_view name, std::string_view help, std::size_t column,
                     std::string& text) {
  std::string line = "  " + std::string(name);
  if (line.size() + 2 > column) {
    // A name too long for its column has its help on the lines below it.
    text += line + "\n";
    line.clear();
  }
  line.resize(column, ' ');
  text += line;
  for (std::size_t at = 0; at <= help.size();) {
    std::size_t end = std::min(help.find('\n', at), help.size());
    if (at != 0) text += std::string(column, ' ');
    text += help.substr(at, end - at);
    text += '\n';
    at = end + 1;
  }
}

void AppendHelpPart(HelpPart part, std::size_t column, std::string& text) {
  for (const DumpOption& option : Options) {
    if (option.part != part) continue;
    std::string name(option.shortName);
    if (!name.empty()) name += ", ";
    name += option.longName;
    if (!option.value.empty()) name += (option.value.starts_with('[') ? "" : " ");
    name += option.value;
    AppendHelpEntry(name, option.help, column, text);
  }
}

// The columns the help of the modes and of the options start at.
constexpr std::size_t ModeHelpColumn = 14;
constexpr std::size_t OptionHelpColumn = 21;

}  // namespace

Failure ParseDumpOptions(int argc, const char* const* argv, DumpOptions& options) {
  options = DumpOptions{};
  ParseState state{options};
  bool given[OptionCount] = {};
  for (int at = 1; at < argc && !state.done; ++at) {
    std::string_view arg = argv[at];
    if (state.onlyFiles || arg.size() < 2 || arg[0] != '-') {
      options.inputs.emplace_back(arg);
      continue;
    }
    OptionFound found = FindOption(arg);
    if (found.option == nullptr) return "unknown option '" + std::string(arg) + "'";
    if (found.valueIsNext) {
      if (at + 1 == argc) return std::string(arg) + " needs a value";
      found.value = argv[++at];
    }
    if (found.valueEmpty) return std::string(arg) + " needs a value after '='";
    if (Failure wrong = found.option->action(state, *found.option, found.value)) return wrong;
    given[found.option - Options] = true;
  }
  if (state.done) return {};
  return CheckCombination(state, given);
}

std::string DumpUsageText() {
  std::string text =
      "Usage: tovdump [--utf8 | --bytes] [-o FILE] DATABASE\n"
      "       tovdump --json [--bytes] [-o FILE] DATABASE\n"
      "       tovdump --csv [--one-question-column] [--correct-letters] [--bom]\n"
      "               [--force] [-o FILE] DATABASE\n"
      "       tovdump --xlsx [--one-question-column] [--correct-letters] [--force]\n"
      "               -o FILE DATABASE\n"
      "       tovdump --aiken | --gift [-o FILE] DATABASE\n"
      "       tovdump --import [--format FORMAT] [--encoding NAME] [--sheet NAME]\n"
      "               [--columns COLUMN=HEADER,...] [--correct-from-zero]\n"
      "               [--separator X] [--translit]\n"
      "               [--shuffle-answers[=SEED] | --keep-answer-order] [--skip-unfit]\n"
      "               [--opentdb-encoding ENC]\n"
      "               [-o FILE] INPUT...\n"
      "       tovdump --check DATABASE\n"
      "       tovdump --lint SOURCE\n"
      "       tovdump --diff [--new-file] [--json [--bytes]] OLD NEW\n"
      "       tovdump --stats [--json [--bytes]] FILE\n"
      "       tovdump --list [--as-stored] FILE\n"
      "       tovdump --help | --version\n"
      "\n";
  AppendHelpEntry("(no mode)",
                  "the database back as its source; compiled, the same bytes (on a\n"
                  "terminal shown as UTF-8 text)",
                  ModeHelpColumn, text);
  AppendHelpPart(HelpPart::Modes, ModeHelpColumn, text);
  text +=
      "\n"
      "DATABASE is a file of 327-byte records such as TOVRANE.DAT or OLDDATA; SOURCE\n"
      "is a question source such as BASEBALL.TXT, seven lines per question, in code\n"
      "page 437 with CR LF line ends; INPUT is a workbook's sheet, CSV or TSV with a\n"
      "header row (question or question1 and question2, answer1 to answer4, correct,\n"
      "in any case, blanks, _ and - aside; Answer A, Option 1, Choice A, Correct\n"
      "Answer and Key too), the seven-line format in UTF-8, or a quiz platform's\n"
      "bank: Aiken, GIFT, Moodle XML or Open Trivia DB's JSON. OLD and NEW are each a\n"
      "DATABASE, a SOURCE or an INPUT. A file named - is standard input.\n"
      "\n";
  AppendHelpPart(HelpPart::Options, OptionHelpColumn, text);
  text +=
      "\n"
      "Exit status: 0 done (--check: sound; --lint: nothing to report; --diff: the\n"
      "same); 1 failure, no -o FILE written (--check: faults, or written by a run\n"
      "that did not finish; --lint: compiles, with findings; --diff: the records\n"
      "differ; --list: the file stops short of a whole question, or its run did\n"
      "not finish); 2 --lint: the source is refused (a spreadsheet among them),\n"
      "the run would fail, or it cannot be read; --diff: trouble (a side that is\n"
      "not a sound database, one a run did not finish among them); 64 a wrong\n"
      "command line.\n"
      "See tovdump(1) for the details.\n";
  return text;
}

bool DumpOptionGoesWith(std::string_view longName, DumpMode mode) {
  const DumpOption* option = OptionNamed(longName);
  return option != nullptr && option->modes.Has(mode);
}

std::optional<DumpMode> DumpModeChosenBy(std::string_view longName) {
  const DumpOption* option = OptionNamed(longName);
  return option != nullptr ? option->chooses : std::nullopt;
}
