// SPDX-License-Identifier: MIT
#include "tovdump/import/import_command.h"

#include <unistd.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/terminal_device.h"
#include "tovdump/import/answer_balance.h"
#include "tovdump/import/answer_order.h"
#include "tovdump/import/import_notes.h"
#include "tovdump/import/imported_questions.h"
#include "tovdump/import/input_reading.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/input_file.h"
#include "tovdump/records/format_limits.h"
#include "tovdump/workbook/workbook_kind.h"

namespace {

struct FormatByName {
  std::string_view extension;
  ImportFormat format;
};

constexpr FormatByName Extensions[] = {
    {".csv", ImportFormat::Csv},     {".tsv", ImportFormat::Tsv},   {".tab", ImportFormat::Tsv},
    {".txt", ImportFormat::Text},    {".gift", ImportFormat::Gift}, {".xml", ImportFormat::Moodle},
    {".json", ImportFormat::OpenTdb}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<ImportFormat> FormatOf(const ImportRequest& request, const std::string& input) {
  if (request.choices.format) return request.choices.format;
  std::string name = Lower(input);
  for (const FormatByName& known : Extensions) {
    if (name.ends_with(known.extension)) return known.format;
  }
  return std::nullopt;
}

// The kind of workbook the input is: as --format says, else as its content
// shows (an .xlsx saved under a .csv name is still one); a name that says
// workbook for a content that is none is left to the reader to refuse.
WorkbookKind WorkbookOf(const ImportRequest& request, const std::string& input,
                        std::string_view bytes) {
  if (request.choices.format) {
    switch (*request.choices.format) {
      case ImportFormat::Xlsx:
        return WorkbookKind::Xlsx;
      case ImportFormat::Ods:
        return WorkbookKind::Ods;
      case ImportFormat::Xls:
        return WorkbookKind::Xls;
      case ImportFormat::Csv:
      case ImportFormat::Tsv:
      case ImportFormat::Text:
      case ImportFormat::Aiken:
      case ImportFormat::Gift:
      case ImportFormat::Moodle:
      case ImportFormat::OpenTdb:
        return WorkbookKind::None;
    }
  }
  WorkbookKind kind = WorkbookKindOfContent(bytes);
  return kind != WorkbookKind::None ? kind : WorkbookKindOfName(input);
}

}  // namespace

namespace {

// What the request asks that the input cannot give: a format it cannot be
// told in, a sheet of what is no workbook, an encoding of a workbook.
Failure RefusalOfRequest(const ImportRequest& request, const InputFile& input,
                         WorkbookKind workbook, const std::optional<ImportFormat>& format) {
  if (workbook == WorkbookKind::None && !format) {
    return {input.name,
            "cannot tell the format from the name or the content; give --format csv, "
            "tsv, text, xlsx, ods, aiken, gift, moodle or opentdb"};
  }
  if (workbook == WorkbookKind::None && !request.choices.sheet.empty()) {
    return {input.name, "is not a workbook, so it has no sheets; --sheet is for .xlsx and .ods"};
  }
  if (workbook != WorkbookKind::None && !request.choices.encoding.empty()) {
    return {input.name,
            "is a workbook, whose texts carry their own encoding; --encoding is for "
            "CSV, TSV and text"};
  }
  return {};
}

// With --skip-unfit, the questions left out, each with its place and
// reason, and then how many were taken and left out: told whether or not
// any question was taken.
void SayLeftOut(const InputFile& input, const InputAsRead& read, std::size_t taken) {
  const ImportErrors& errors = read.errors;
  if (!errors.skipUnfit) return;
  for (const std::string& reason : errors.leftOut) Complain(input.name, "left out " + reason);
  Complain(input.name, std::to_string(taken) + (taken == 1 ? " question" : " questions") +
                           " taken, " + std::to_string(errors.questionsLeftOut) + " left out");
}

// Every reason against the input, and that nothing was written. An input
// that holds no question is refused too: an empty source would have the
// next run put an empty database in place of the good one.
bool RefusedInput(const InputFile& input, InputAsRead& read, std::size_t taken) {
  ImportErrors& errors = read.errors;
  if (errors.Empty() && read.questions.empty()) {
    errors.Add(read.table   ? "no questions: no row below the header row holds one"
               : read.lines ? "no questions: the file holds no line; each question is 7 lines"
                            : "no questions: the bank holds none that the import takes");
  }
  if (errors.Empty()) return false;
  for (const std::string& error : errors.first) Complain(input.name, error);
  if (errors.count > errors.first.size()) {
    Complain(input.name, "and " + std::to_string(errors.count - errors.first.size()) + " more");
  }
  if (!read.decoded.empty()) Complain(input.name, read.decoded);
  SayLeftOut(input, read, taken);
  std::string end = "nothing written";
  if (errors.count > 1) end = std::to_string(errors.count) + " errors; " + end;
  Complain(input.name, end);
  return true;
}

// The notes told at most: they keep nothing out, and the source is written
// with them, so the first of many stand for the rest.
constexpr std::size_t NotesTold = 50;

// One input of the import: its file, what was read of it, and the
// questions it gave to the joined source.
struct ImportInput {
  std::string operand;
  InputFile file;
  InputAsRead read;
  std::size_t start = 0;                 // its first question among all
  std::size_t taken = 0;                 // how many questions it gave
  std::array<std::size_t, 4> correct{};  // the correct places as the author put them
  std::optional<AnswerBalance> balance;
};

// The questions of `input` read as the request says, or the failure that
// keeps it from being read, about its name.
Failure ReadInput(const ImportRequest& request, ImportInput& input) {
  std::string bytes;
  if (Failure failure = ReadAllInput(input.file, LargestBankText, bytes)) return failure;
  // A workbook is told by its content before its name; the other formats by their names.
  WorkbookKind workbook = WorkbookOf(request, input.operand, bytes);
  std::optional<ImportFormat> format;
  if (workbook == WorkbookKind::None) format = FormatOf(request, input.operand);
  if (Failure refusal = RefusalOfRequest(request, input.file, workbook, format)) return refusal;
  InputReading how{.workbook = workbook,
                   .format = format.value_or(ImportFormat::Csv),
                   .encoding = request.choices.encoding,
                   .sheet = request.choices.sheet,
                   .textByContent = !request.choices.format,
                   .skipUnfit = request.choices.skipUnfit,
                   .opentdbEncoding = request.choices.opentdbEncoding,
                   .columns = request.choices.columns,
                   .correctFromZero = request.choices.correctFromZero,
                   .translit = request.choices.translit,
                   .separator = request.choices.separator};
  if (Failure failure = ReadQuestionsOfInput(bytes, how, input.read)) {
    return std::move(failure).About(input.file.name);
  }
  return {};
}

// The questions of every input one after another into `joined`, with their
// places; with several inputs each place is named, and each question's input.
void JoinInputs(std::vector<ImportInput>& inputs, ImportedQuestions& joined,
                QuestionPlaces& places) {
  if (inputs.size() == 1) {
    ImportInput& input = inputs.front();
    input.taken = input.read.questions.size();
    joined = std::move(input.read.questions);
    places = std::move(input.read.places);
    return;
  }
  std::size_t questions = 0;
  for (const ImportInput& input : inputs) questions += input.read.questions.size();
  joined.reserve(questions, 0);
  for (ImportInput& input : inputs) {
    input.start = joined.size();
    input.taken = input.read.questions.size();
    for (std::size_t at = 0; at < input.taken; ++at) {
      joined.push_back(input.read.questions.Group(at));
      places.named.push_back(QuestionPlace(input.read.places, at));
      places.typed.push_back(std::move(input.read.places.typed[at]));
      places.inputs.push_back(input.file.name);
    }
    input.read.questions.clear();
  }
}

// The notes, which keep nothing out: the source is written with them. Each
// is told with its input's name.
void SayNotes(std::vector<ImportInput>& inputs, const ImportedQuestions& joined,
              const QuestionPlaces& places) {
  std::vector<std::pair<const std::string*, std::string>> notes;
  for (ImportInput& input : inputs) {
    for (std::string& note : input.read.headerNotes) notes.emplace_back(&input.file.name, note);
  }
  for (ImportNote& note : ImportNotes(joined, places)) {
    const std::string* name =
        places.inputs.empty() ? &inputs.front().file.name : &places.inputs[note.question];
    notes.emplace_back(name, std::move(note.text));
  }
  for (std::size_t at = 0; at < notes.size() && at < NotesTold; ++at) {
    Complain(*notes[at].first, notes[at].second);
  }
  if (notes.size() > NotesTold) {
    Complain(*notes.back().first,
             "and " + std::to_string(notes.size() - NotesTold) + " more notes");
  }
}

// The answers of each input shuffled where the request or the input's want
// of an order asks it, each input on its own: its account is its own.
void ShuffleInputs(const AnswerOrderRequest& order, std::vector<ImportInput>& inputs,
                   ImportedQuestions& joined) {
  for (ImportInput& input : inputs) {
    std::optional<std::uint64_t> seed = ShuffleSeedFor(input.read.answerOrder, order);
    if (!seed) continue;
    if (inputs.size() == 1) {
      input.balance = BalanceAnswers(joined, *seed);
      continue;
    }
    ImportedQuestions part;
    for (std::size_t at = 0; at < input.taken; ++at) part.push_back(joined.Group(input.start + at));
    input.balance = BalanceAnswers(part, *seed);
    for (std::size_t at = 0; at < input.taken; ++at)
      joined.Replace(input.start + at, part.Group(at));
  }
}

// The source in blocks, so that it is never made whole beside the output.
Failure WriteSource(const ImportedQuestions& questions, bool toTerminal, DumpOutput& output) {
  Failure failure;
  std::string block;
  for (std::size_t at = 0; at < questions.size() && !failure; ++at) {
    AppendSourceOfQuestion(questions, at, toTerminal, block);
    if (block.size() < 64 * 1024) continue;
    failure = output.Write(block);
    block.clear();
  }
  if (!failure) failure = output.Write(block);
  if (!failure) failure = output.Finish();
  return failure;
}

// What was done on the way, said once the source is written.
void SayWhatWasDone(const AnswerOrderRequest& order, const ImportInput& input) {
  const InputFile& file = input.file;
  const InputAsRead& read = input.read;
  SayLeftOut(file, read, input.taken);
  for (const std::string& line : read.replacements.Report()) Complain(file.name, line);
  if (std::string note = SpreadNote(read.answerOrder, order); !note.empty()) {
    Complain(file.name, note);
  }
  if (input.balance) {
    for (const std::string& line : AnswerBalanceReport(*input.balance)) Complain(file.name, line);
  }
  if (std::string note =
          CrowdedPlaceNote(read.answerOrder, input.balance.has_value(), input.correct);
      !note.empty()) {
    Complain(file.name, note);
  }
  if (!read.decoded.empty()) Complain(file.name, read.decoded);
}

}  // namespace

int ImportQuestions(const ImportRequest& request) {
  std::vector<ImportInput> inputs(request.inputs.size());
  std::vector<const InputFile*> files;
  for (std::size_t at = 0; at < inputs.size(); ++at) {
    inputs[at].operand = request.inputs[at];
    if (Failure failure = OpenInputFile(inputs[at].operand, inputs[at].file)) {
      return Reported(failure);
    }
    files.push_back(&inputs[at].file);
  }
  DumpOutput output;
  if (Failure failure = output.Open(request.output, files)) return Reported(failure);
  bool refused = false;
  std::size_t questions = 0;
  for (ImportInput& input : inputs) {
    if (Failure failure = ReadInput(request, input)) return Reported(failure);
    InputAsRead& read = input.read;
    // The joined source holds what one database can.
    if (read.errors.Empty() && questions + read.questions.size() > MostImportedQuestions) {
      read.errors.Add(QuestionPlace(read.places, MostImportedQuestions - questions) +
                      ": question 32768 of the inputs joined; a database holds at most 32767");
    }
    refused = RefusedInput(input.file, read, read.questions.size()) || refused;
    questions += read.questions.size();
    input.correct = CorrectPlaces(read.questions);
  }
  if (refused) return FailedStatus;
  ImportedQuestions joined;
  QuestionPlaces places;
  JoinInputs(inputs, joined, places);
  SayNotes(inputs, joined, places);
  AnswerOrderRequest order{.shuffleSeed = request.choices.shuffleSeed,
                           .keepAnswerOrder = request.choices.keepAnswerOrder};
  ShuffleInputs(order, inputs, joined);
  // On a terminal a person reads the source: its text, not its bytes.
  bool toTerminal =
      (request.output.empty() || request.output == "-") && IsTerminalDevice(STDOUT_FILENO);
  if (Failure failure = WriteSource(joined, toTerminal, output)) return Reported(failure);
  for (const ImportInput& input : inputs) SayWhatWasDone(order, input);
  return DoneStatus;
}
