/*
 * Runs tovdump from its command line to its exit status. RunDumpProgram parses the arguments and
 * sends the options down one path for each mode. Source and JSON output share WriteDatabaseAs,
 * which reads the whole database, has a writer build the whole output in memory, and delivers it
 * only if the writer found no fault. Reports go to standard output and complaints to standard
 * error, so the two can be redirected apart.
 */
#include "dump/dump_program.h"

#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "dump/database_check.h"
#include "dump/dump_options.h"
#include "dump/json_writer.h"
#include "dump/source_lint.h"
#include "dump/source_writer.h"
#include "dump/whole_file.h"

namespace {

constexpr int Done = 0;
// Covers both a file that could not be read or written and a database found faulty; only the
// message tells them apart.
constexpr int Failed = 1;
// A refusal lists this many of its reasons at most.
constexpr std::size_t ReasonsShown = 50;

constexpr std::string_view ProgramName = "tovdump";

// A report or complaint; when even that cannot be written, nobody is left to tell.
void Say(int fd, std::string_view text) {
  WriteEveryByte(fd, text);
}

// "tovdump: NAME: text" on standard error.
void Complain(std::string_view name, std::string_view text) {
  Say(STDERR_FILENO,
      std::string(ProgramName) + ": " + std::string(name) + ": " + std::string(text) + "\n");
}

void ComplainOfFaults(std::string_view name, const std::vector<DatabaseFault>& faults) {
  for (std::size_t at = 0; at < faults.size() && at < ReasonsShown; ++at) {
    Complain(name, "offset " + std::to_string(faults[at].offset) + ": " + faults[at].text);
  }
  // With 53 faults, 50 are listed and the last line says "and 3 more"; with exactly 50 there is no
  // such line.
  if (faults.size() > ReasonsShown) {
    Complain(name, "and " + std::to_string(faults.size() - ReasonsShown) + " more");
  }
}

// The finished output to -o FILE or standard output.
int Deliver(const DumpOptions& options, std::string_view bytes) {
  // An empty name stands for standard output; ParseDumpOptions has already turned down an empty
  // name given with -o.
  if (options.output.empty()) {
    std::string failure = WriteEveryByte(STDOUT_FILENO, bytes);
    if (failure.empty()) return Done;
    Complain("standard output", failure);
    return Failed;
  }
  std::string failure = WriteWholeFile(options.output.c_str(), bytes);
  if (failure.empty()) return Done;
  Complain(options.output, failure);
  return Failed;
}

// Source and JSON alike: the whole database in, the whole output or nothing out.
template <typename Writer>
int WriteDatabaseAs(const DumpOptions& options, Writer write, std::string_view refusal) {
  // `write` takes the database, fills `output` and returns the faults it found;
  // WriteDatabaseSource and WriteDatabaseJson both have this form.
  std::string database;
  std::string failure = ReadWholeFile(options.input.c_str(), database);
  if (!failure.empty()) {
    Complain(options.input, failure);
    return Failed;
  }
  std::string output;
  std::vector<DatabaseFault> faults = write(database, output);
  // Whatever the writer put into `output` is dropped here, before a byte of it reaches the file or
  // standard output.
  if (!faults.empty()) {
    ComplainOfFaults(options.input, faults);
    Complain(options.input, refusal);
    return Failed;
  }
  return Deliver(options, output);
}

int CheckDatabaseFile(const DumpOptions& options) {
  std::string database;
  std::string failure = ReadWholeFile(options.input.c_str(), database);
  if (!failure.empty()) {
    Complain(options.input, failure);
    return Failed;
  }
  std::vector<DatabaseFault> faults = CheckDatabase(database);
  std::string report;
  // Every fault is listed, without the limit of ReasonsShown, because here the list is the result
  // asked for and not the reason for a refusal.
  for (const DatabaseFault& fault : faults) {
    report += options.input + ": offset " + std::to_string(fault.offset) + ": " + fault.text + "\n";
  }
  std::size_t records = WholeRecords(database);
  report +=
      options.input + ": " + std::to_string(records) + (records == 1 ? " record" : " records");
  // Completes the summary line: "2 records: sound", or "2 records, 1 fault".
  report += faults.empty() ? ": sound\n"
                           : ", " + std::to_string(faults.size()) +
                                 (faults.size() == 1 ? " fault\n" : " faults\n");
  Say(STDOUT_FILENO, report);
  return faults.empty() ? Done : Failed;
}

int LintSourceFile(const DumpOptions& options) {
  SourceLint lint = LintSource(options.input.c_str());
  if (!lint.failure.empty()) {
    Complain(options.input, lint.failure);
    // A source that cannot be read shares status 2 with a refused one, as the help text says, and
    // not the 1 of Failed, which for the lint means that fields are cut.
    return static_cast<int>(LintVerdict::Refused);
  }
  Say(STDOUT_FILENO, FormatLint(options.input.c_str(), lint));
  // The values of LintVerdict are the exit statuses themselves, so renumbering them would change
  // what callers of the program see.
  return static_cast<int>(lint.verdict);
}

}  // namespace

int RunDumpProgram(int argc, const char* const* argv) {
  DumpOptions options;
  std::string wrong = ParseDumpOptions(argc, argv, options);
  // An empty answer means that the command line is good; only then do the fields of `options`
  // belong together.
  if (!wrong.empty()) {
    Say(STDERR_FILENO,
        std::string(ProgramName) + ": " + wrong + "\nTry 'tovdump --help' for more information.\n");
    return UsageStatus;
  }
  // There is no default case, so a compiler can warn when a new DumpMode is left out.
  switch (options.mode) {
    case DumpMode::Help:
      Say(STDOUT_FILENO, DumpUsageText());
      return Done;
    case DumpMode::Version:
      Say(STDOUT_FILENO, std::string(ProgramName) + " " + TOVDUMP_VERSION + "\n");
      return Done;
    case DumpMode::Source:
      return WriteDatabaseAs(options, WriteDatabaseSource,
                             "cannot be written back as a source exactly; nothing written");
    case DumpMode::Json:
      return WriteDatabaseAs(options, WriteDatabaseJson,
                             "is not a whole number of records; nothing written");
    case DumpMode::Check:
      return CheckDatabaseFile(options);
    case DumpMode::Lint:
      return LintSourceFile(options);
  }
  // Reached only by a mode that none of the cases names.
  return Failed;
}
