// SPDX-License-Identifier: MIT
#include "tovdump/io/spreadsheet_input.h"

#include <array>
#include <vector>

#include "tovdump/text/old_workbook_advice.h"
#include "tovdump/text/shell_word.h"

namespace {

// Recognises a spreadsheet by its first bytes and words the command that turns it into a question
// source. RecogniseSpreadsheet tests the zip and old Excel signatures first, then brings the text
// to single bytes and tries its header line with each separator in Separators. The
// SpreadsheetFacts it returns go to SpreadsheetAnswer, which takes the wording from KindTexts, the
// import flags from ImportOptions and the quoting from ShellWord. Nothing is kept between calls,
// and callers test for kind None before they ask for an answer.
struct SeparatorKind {
  char separator;
  SpreadsheetKind kind;
};

constexpr std::array<SeparatorKind, 3> Separators{{
    {',', SpreadsheetKind::CommaTable},
    {';', SpreadsheetKind::SemicolonTable},
    {'\t', SpreadsheetKind::TabTable},
}};

// The names a header gives the question, as people type them (normalised).
constexpr std::array<std::string_view, 6> QuestionNames{"question", "questions", "questiontext",
                                                        "q",        "question1", "question2"};
// The words an answer column's name starts with, followed by 1 to 4 or A to D.
constexpr std::array<std::string_view, 3> AnswerWords{"answer", "option", "choice"};

struct KindWords {
  SpreadsheetKind kind;
  std::string_view what;       // what the file is, in a message
  std::string_view extension;  // the name a file of the kind is usually given
};

constexpr std::array<KindWords, 5> KindTexts{{
    {SpreadsheetKind::CommaTable, "a spreadsheet's CSV", ".csv"},
    {SpreadsheetKind::SemicolonTable, "a spreadsheet's CSV with semicolons between its cells",
     ".csv"},
    {SpreadsheetKind::TabTable, "a spreadsheet's TSV (tabs between its cells)", ".tsv"},
    {SpreadsheetKind::Workbook, "a workbook (a zip file, as .xlsx and .ods are)", ".xlsx"},
    {SpreadsheetKind::OldWorkbook, "an old Excel workbook (.xls)", ".xls"},
}};

// None has no entry in KindTexts and would get the comma table's words, so the kind must be a
// recognised one.
const KindWords& WordsOf(SpreadsheetKind kind) {
  for (const KindWords& words : KindTexts) {
    if (words.kind == kind) return words;
  }
  return KindTexts.front();
}

// Quotes go too, so a quoted cell such as "Answer_A" compares as answera. Only ASCII letters
// change case.
std::string Normalised(std::string_view cell) {
  std::string name;
  for (char c : cell) {
    if (c == ' ' || c == '_' || c == '-' || c == '"' || c == '\'' || c == '\r') continue;
    name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}

bool NamesQuestion(const std::string& name) {
  for (std::string_view known : QuestionNames) {
    if (name == known) return true;
  }
  return false;
}

// Exactly one character may follow the word: answer1 has 6 + 1 characters and passes, while answer
// and answer10 fail on their length. The marks are tested in lower case only, so the name must
// come from Normalised.
bool NamesAnswer(const std::string& name) {
  for (std::string_view word : AnswerWords) {
    if (name.size() != word.size() + 1 || !std::string_view(name).starts_with(word)) continue;
    char mark = name.back();
    if ((mark >= '1' && mark <= '4') || (mark >= 'a' && mark <= 'd')) return true;
  }
  return false;
}

// Splits plainly at the separator, without regard to quotes. Both a question and an answer name
// are needed, in at least two cells, so prose that merely starts with "Question" is not taken for
// a table. "Question;Answer 1" split at commas is one cell, questionanswer with a semicolon
// inside, and fails; split at semicolons it gives question and answer1 and passes.
bool IsHeader(std::string_view line, char separator) {
  bool question = false;
  bool answer = false;
  std::size_t cells = 0;
  // The test is <= so that an empty line, or the end after a last separator, still counts as an
  // empty cell.
  for (std::size_t at = 0; at <= line.size(); ++cells) {
    std::size_t end = line.find(separator, at);
    if (end == std::string_view::npos) end = line.size();
    std::string name = Normalised(line.substr(at, end - at));
    question = question || NamesQuestion(name);
    answer = answer || NamesAnswer(name);
    at = end + 1;
  }
  return cells > 1 && question && answer;
}

// UTF-16 text of the first bytes as single bytes, where each is ASCII.
std::string NarrowedUtf16(std::string_view text, bool littleEndian) {
  std::string narrow;
  // Starts past the two bytes of the byte-order mark; an odd byte at the end is left out. A unit
  // with a high byte becomes '?', so that its low byte cannot pass for a separator or a line end.
  for (std::size_t at = 2; at + 1 < text.size(); at += 2) {
    char low = text[at + (littleEndian ? 0 : 1)];
    char high = text[at + (littleEndian ? 1 : 0)];
    narrow += high == 0 ? low : '?';
  }
  return narrow;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The import's options for the file, where its name does not say them.
std::string ImportOptions(const SpreadsheetFacts& facts, const std::string& operand) {
  // The extension is compared without case. Each option brings its own leading blank, so the
  // result can follow "--import" directly even when it is empty: a comma table named bank.txt
  // gives " --format csv", and bank.CSV gives nothing.
  std::string name = Lower(operand);
  std::string options;
  if (facts.utf16) options += " --encoding UTF-16";
  bool commas =
      facts.kind == SpreadsheetKind::CommaTable || facts.kind == SpreadsheetKind::SemicolonTable;
  if (commas && !name.ends_with(".csv")) options += " --format csv";
  bool tabs = facts.kind == SpreadsheetKind::TabTable;
  if (tabs && !name.ends_with(".tsv") && !name.ends_with(".tab")) options += " --format tsv";
  return options;
}

}  // namespace

SpreadsheetFacts RecogniseSpreadsheet(std::string_view start) {
  SpreadsheetFacts facts;
  if (start.starts_with(std::string_view("PK\x03\x04", 4))) {
    facts.kind = SpreadsheetKind::Workbook;
    return facts;
  }
  if (start.starts_with("\xD0\xCF\x11\xE0")) {
    facts.kind = SpreadsheetKind::OldWorkbook;
    return facts;
  }
  std::string text;
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
    facts.utf16 = true;
    // A first byte of FF means the low byte of each unit comes first; FE means the high byte does.
    text = NarrowedUtf16(start, start[0] == '\xFF');
  } else {
    text = start.starts_with("\xEF\xBB\xBF") ? start.substr(3) : start;
  }
  std::string_view rest = text;
  std::size_t end = rest.find_first_of("\r\n");
  std::string_view line = rest.substr(0, end);
  // Excel's "sep=;" line names the separator; the header follows it.
  if (line.size() == 5 && Lower(line.substr(0, 4)) == "sep=" && end != std::string_view::npos) {
    // Steps over CR LF as one line end: for "sep=;" and CR LF, end is 5 and 7 bytes go. Taking
    // only the CR would leave an empty line in the header's place.
    rest.remove_prefix(end + (rest.substr(end, 2) == "\r\n" ? 2 : 1));
    line = rest.substr(0, rest.find_first_of("\r\n"));
  }
  // The separator of a "sep=" line is not used; the header itself has to split into known names
  // with one of these.
  for (const SeparatorKind& separator : Separators) {
    if (IsHeader(line, separator.separator)) {
      facts.kind = separator.kind;
      return facts;
    }
  }
  // The flag describes a table only, so UTF-16 text without a header leaves the facts at their
  // defaults.
  facts.utf16 = false;
  return facts;
}

SpreadsheetReply SpreadsheetAnswer(const SpreadsheetFacts& facts, const std::string& operand,
                                   std::string_view wanted, bool toListing) {
  const KindWords& words = WordsOf(facts.kind);
  std::string text = std::string(words.what) + ", not " + std::string(wanted) + "; ";
  // No import reads it: what to save it as comes first, as the import says it.
  if (facts.kind == SpreadsheetKind::OldWorkbook) {
    return {.words = text + std::string(OldWorkbookSaveAs) +
                     ", then make the source from that with tovdump --import",
            .command = {}};
  }
  std::string options = ImportOptions(facts, operand);
  // A listing writes no file, so the operand's own name cannot clash with the output and is not
  // examined.
  if (toListing) {
    return {.words = text + "list its questions with: ",
            .command = {"tovdump --import" + options + " " + ShellWord(operand) +
                        " | tovdump --list -"}};
  }
  std::size_t slash = operand.rfind('/');
  std::string base = operand.substr(slash == std::string::npos ? 0 : slash + 1);
  if (Lower(base) != "baseball.txt") {
    return {
        .words = text + "make the source from it with: ",
        .command = {"tovdump --import" + options + " " + ShellWord(operand) + " -o BASEBALL.TXT"}};
  }
  // The spreadsheet stands where the source belongs: it needs a name of its own first.
  std::string folder = operand.substr(0, slash == std::string::npos ? 0 : slash + 1);
  // For a CSV given as data/baseball.txt, folder is "data/" and moved is "data/questions.csv". The
  // command moves the file there and imports it to data/baseball.txt, keeping the spelling of the
  // name.
  std::string moved = folder + "questions" + std::string(words.extension);
  // The options are worked out again for the new name, whose extension now tells the format. With
  // && the import runs only once the move has succeeded.
  return {.words = text + "give it a name of its own, then make the source from it: ",
          .command = {"mv " + ShellWord(operand) + " " + ShellWord(moved) + " && tovdump --import" +
                      ImportOptions(facts, moved) + " " + ShellWord(moved) + " -o " +
                      ShellWord(folder + base)}};
}
