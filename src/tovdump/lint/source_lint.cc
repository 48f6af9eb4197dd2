// SPDX-License-Identifier: MIT
#include "tovdump/lint/source_lint.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/base/error_messages.h"
#include "platform/base/error_numbers.h"
#include "platform/system/file_system.h"
#include "tovdump/io/input_file.h"
#include "tovdump/io/input_start.h"
#include "tovdump/io/source_lines.h"
#include "tovdump/io/spreadsheet_input.h"
#include "tovdump/lint/lint_line_facts.h"
#include "tovdump/records/record_fields.h"
#include "tovdump/text/shell_word.h"
#include "tovdump/text/visible_text.h"

namespace {

// The usual repair of LF line ends: every LF becomes CR LF, and a line that
// already ends in CR LF keeps one CR.
std::string LineEndFix(const char* name) {
  return std::string("convert them to CR LF, e.g. sed -i 's/\\r*$/\\r/' ") + name;
}

std::string Count(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Where the groups went out of step: the first seventh line that is not one
// character, and the nearest line that is, which tells a missing line from an
// extra one.
std::string StrayGroupText(const LineFacts& facts, std::int64_t lineCount) {
  std::int64_t group = facts.firstStrayGroup;
  std::int64_t seventh = group * GroupLines;
  std::int64_t first = seventh - GroupLines + 1;
  std::string text = "question " + std::to_string(group) + " is out of step: its seventh line is " +
                     facts.strayExcerpt + " (" +
                     Count(static_cast<std::int64_t>(facts.strayLength), "byte", "bytes") +
                     "), not one character";
  std::int64_t distance = NearestOneCharacter(facts, lineCount);
  if (distance == 0) return text + "; no line near it is one character";
  std::int64_t other = seventh + distance;
  std::int64_t lines = distance < 0 ? -distance : distance;
  return text + "; line " + std::to_string(facts.EditorLine(other)) + " is, so " +
         Count(lines, "line", "lines") + (distance < 0 ? " may be missing" : " may be extra") +
         " among lines " + std::to_string(facts.EditorLine(first)) + " to " +
         std::to_string(facts.EditorLine(other));
}

// A source whose whole groups are all in step but whose count is not a
// multiple of seven: the lines left over at its end.
std::string LeftoverText(const LineFacts& facts, std::int64_t lineCount) {
  std::int64_t questions = lineCount / GroupLines;
  std::int64_t rest = lineCount % GroupLines;
  std::string text = rest == 1 ? "line " + std::to_string(facts.EditorLine(lineCount)) + " makes"
                               : "lines " + std::to_string(facts.EditorLine(lineCount - rest + 1)) +
                                     " to " + std::to_string(facts.EditorLine(lineCount)) + " make";
  text += " no whole question";
  if (questions != 0) text += " after question " + std::to_string(questions);
  if (facts.emptyTail >= rest) {
    text += rest == 1 ? "; it is empty" : "; they are empty";
    text += ", and blank lines at the end of the file count as lines";
  }
  return text;
}

std::string LfText(const LineFacts& facts, const char* name, std::int64_t lineCount) {
  if (facts.linesWithLf == lineCount) {
    return "LF line ends: the compiler ends lines only at CR, so this line holds " +
           Count(static_cast<std::int64_t>(facts.firstLfBytes), "LF byte", "LF bytes") +
           " as characters and the file reads as " + Count(lineCount, "line", "lines") + "; " +
           LineEndFix(name);
  }
  std::string which = facts.linesWithLf == 1
                          ? "this line holds LF bytes"
                          : "this is the first of " + Count(facts.linesWithLf, "line", "lines") +
                                " holding LF bytes";
  return "mixed line ends: " + which +
         ", which the compiler keeps as characters of the line; if they are meant as line "
         "ends, " +
         LineEndFix(name);
}

// Whether the file can be opened and read at all, with the cause in a
// message's words when it cannot: a folder or a device is refused. A pipe is
// not opened here, as its writer is there for one reader only. The first
// bytes of an ordinary file go into `start`.
Failure ProbeSource(const char* path, std::string& start) {
  FileIdentity identity;
  FileResult known = IdentifyPath(path, identity);
  if (known.Failed()) return std::strerror(known.error);
  Failure refusal = RefusalOfKind(identity.kind);
  if (refusal || identity.kind != FileKind::Ordinary) return refusal;
  InputFile input;
  refusal = OpenInputFile(path, input);
  if (refusal) return refusal;
  char none;
  FileResult read = ReadFileBlock(input.fd, &none, 0);
  if (read.Failed()) return std::strerror(read.error);
  return ReadStartOfInput(input, SpreadsheetLookBytes, start);
}

// The source's verdict, as the compiler will reach it.
struct Outcome {
  std::int64_t questions;
  std::int64_t rest;  // lines after the last whole question
  bool tooLong;       // a line of 32767 bytes or more stopped the reading
  bool refused;
};

Outcome OutcomeOf(std::int64_t count, bool tooLong) {
  Outcome outcome{count / GroupLines, count % GroupLines, tooLong, false};
  outcome.refused = tooLong || outcome.rest != 0 || outcome.questions > MostQuestions;
  return outcome;
}

// What the findings that do not stop the compiler add up to.
struct Tally {
  std::int64_t cuts = 0;  // cuts that lose more than blanks
  std::int64_t duplicates = 0;
  std::int64_t equalAnswers = 0;
  std::int64_t emptyAnswers = 0;
  std::int64_t strangeCorrect = 0;
  std::int64_t controls = 0;  // fields keeping control bytes
  bool empty = false;
  bool utf8 = false;
  bool byteOrderMark = false;

  bool Any() const {
    return cuts + duplicates + equalAnswers + emptyAnswers + strangeCorrect + controls != 0 ||
           utf8 || byteOrderMark || empty;
  }
  // Everything but the cuts, as the summary lists it.
  std::string Others() const {
    std::string list;
    auto add = [&](std::int64_t n, const char* one, const char* many) {
      if (n == 0) return;
      list += (list.empty() ? "" : ", ") + Count(n, one, many);
    };
    add(duplicates, "repeated question", "repeated questions");
    add(equalAnswers, "answer equal to another", "answers equal to others");
    add(emptyAnswers, "empty answer", "empty answers");
    add(strangeCorrect, "correct answer not 1 to 4", "correct answers not 1 to 4");
    add(controls, "field with control bytes", "fields with control bytes");
    if (utf8) list += list.empty() ? "UTF-8 text" : ", UTF-8 text";
    if (byteOrderMark) list += list.empty() ? "a byte-order mark" : ", a byte-order mark";
    return list;
  }
};

void CountQuestionFinding(Tally& tally, QuestionFinding::Kind kind) {
  switch (kind) {
    case QuestionFinding::Repeated:
      ++tally.duplicates;
      break;
    case QuestionFinding::EqualAnswer:
      ++tally.equalAnswers;
      break;
    case QuestionFinding::EmptyAnswer:
      ++tally.emptyAnswers;
      break;
    case QuestionFinding::CorrectNotOneToFour:
      ++tally.strangeCorrect;
      break;
  }
}

void Add(SourceLint& lint, const LineFacts& facts, std::int64_t line, std::string text) {
  lint.findings.push_back({line, facts.EditorLine(line), std::move(text)});
}

// The findings of the whole file: its encoding and its line ends.
void NoteFileFindings(SourceLint& lint, LineFacts& facts, const char* name, Tally& tally) {
  if (facts.encoding.byteOrderMark) {
    tally.byteOrderMark = true;
    Add(lint, facts, 1, ByteOrderMarkText(name));
  }
  if (facts.encoding.utf8Lines != 0) {
    tally.utf8 = true;
    Add(lint, facts, facts.encoding.firstUtf8Line,
        Utf8Text(facts.encoding, name, facts.EditorLine(facts.encoding.firstOtherLine)));
  }
  if (facts.linesWithLf != 0) {
    Add(lint, facts, facts.firstLfLine, LfText(facts, name, lint.lineCount));
  }
}

// The findings of the fields, up to `inStepUpTo`: past the point where a
// refused source went out of step, every line is in the wrong place and
// what it holds means nothing.
void NoteFieldFindings(SourceLint& lint, LineFacts& facts, std::int64_t inStepUpTo, Tally& tally) {
  for (FieldCut& cut : facts.cuts) {
    if (cut.line > inStepUpTo) break;
    if (!cut.losesOnlyBlanks) ++tally.cuts;
    Add(lint, facts, cut.line, std::move(cut.text));
  }
  for (FieldControl& control : facts.controls) {
    if (control.line > inStepUpTo) break;
    ++tally.controls;
    Add(lint, facts, control.line, std::move(control.text));
  }
  for (QuestionFinding& finding : facts.questionFindings) {
    if (finding.line > inStepUpTo) break;
    CountQuestionFinding(tally, finding.kind);
    std::string text = finding.otherLine == 0
                           ? std::move(finding.text)
                           : WithOtherLine(finding.text, facts.EditorLine(finding.otherLine));
    Add(lint, facts, finding.line, std::move(text));
  }
}

// Where the compiler stops or refuses: the source's length and its groups.
void NoteShapeFindings(SourceLint& lint, LineFacts& facts, const Outcome& outcome) {
  std::int64_t count = lint.lineCount;
  // In a source the compiler accepts, a seventh line of several bytes is
  // mostly just a long correct answer (its cut is noted); it is called out of
  // step only when a line next to it looks like the seventh line.
  if (facts.firstStrayGroup != 0 && (outcome.refused || NearestOneCharacter(facts, count) != 0)) {
    Add(lint, facts, facts.firstStrayGroup * GroupLines, StrayGroupText(facts, count));
  } else if (outcome.rest != 0 && !outcome.tooLong) {
    Add(lint, facts, count - outcome.rest + 1, LeftoverText(facts, count));
  }
  if (outcome.tooLong) {
    Add(lint, facts, count + 1,
        "the line is 32767 bytes or longer; the compiler stops here with \"" +
            std::string(ErrorMessage(IllegalFunctionCall)) +
            "\" (a file with LF line ends reads as one long line)");
  } else if (outcome.questions > MostQuestions) {
    Add(lint, facts, MostQuestions * GroupLines + 1,
        "question 32768 starts here; the compiler stops at it with \"" +
            std::string(ErrorMessage(BadRecordNumber)) + "\", after writing 32767 questions");
  }
}

// Every finding in line order, and what the ones that do not stop the compiler add up to.
Tally NoteFindings(SourceLint& lint, LineFacts& facts, const char* name, const Outcome& outcome) {
  Tally tally;
  std::int64_t count = lint.lineCount;
  NoteFileFindings(lint, facts, name, tally);
  std::int64_t inStepUpTo = count;
  if (outcome.refused) {
    inStepUpTo = facts.firstStrayGroup != 0 ? (facts.firstStrayGroup - 1) * GroupLines
                                            : outcome.questions * GroupLines;
  }
  NoteFieldFindings(lint, facts, inStepUpTo, tally);
  if (count == 0 && !outcome.tooLong) {
    tally.empty = true;
    Add(lint, facts, 0,
        "the source is empty: a run would put an empty TOVRANE.DAT, a game of no questions, in "
        "place of the database (the last one kept as OLDDATA)");
  }
  NoteShapeFindings(lint, facts, outcome);
  std::stable_sort(lint.findings.begin(), lint.findings.end(),
                   [](const LintFinding& a, const LintFinding& b) { return a.line < b.line; });
  return tally;
}

void Summarise(SourceLint& lint, const LineFacts& facts, const Outcome& outcome,
               const Tally& tally) {
  std::int64_t count = lint.lineCount;
  std::string lines = Count(count, "line", "lines");
  std::string asked = Count(outcome.questions, "question", "questions");
  lint.verdict = outcome.refused ? LintVerdict::Refused
                 : tally.Any()   ? LintVerdict::AcceptedWithFindings
                                 : LintVerdict::Accepted;
  if (outcome.tooLong) {
    lint.summary = "the compiler stops at line " + std::to_string(facts.EditorLine(count + 1)) +
                   " with \"" + std::string(ErrorMessage(IllegalFunctionCall)) + "\"";
  } else if (outcome.rest != 0) {
    lint.summary = lines + ": the compiler refuses it, " + std::to_string(count) +
                   " is not a multiple of 7 (" + Count(outcome.rest, "line", "lines") +
                   " more than " + std::to_string(outcome.questions * GroupLines) + ", or " +
                   std::to_string(GroupLines - outcome.rest) + " fewer than " +
                   std::to_string((outcome.questions + 1) * GroupLines) + ")";
  } else if (outcome.questions > MostQuestions) {
    lint.summary = lines + ", " + asked + ": the compiler stops at question 32768 with \"" +
                   std::string(ErrorMessage(BadRecordNumber)) + "\"";
  } else {
    lint.summary = lines + ", " + asked + ": the compiler accepts it";
    if (count == 0) lint.summary += " and writes an empty database";
    if (tally.cuts != 0) lint.summary += " but cuts " + Count(tally.cuts, "field", "fields");
    std::string others = tally.Others();
    if (!others.empty()) lint.summary += (tally.cuts != 0 ? "; also " : "; look at ") + others;
  }
}

// The lint of lines that `read` gives, `start` the source's first bytes
// when they were seen before its lines; `operand` is the source as a command
// that reads it names it ("-" for standard input).
template <typename Read>
Expected<SourceLint> LintLines(Read read, std::string start, const char* name,
                               const std::string& operand) {
  SourceLint lint;
  LineFacts facts;
  Expected<SourceEnd> end = read([&](std::string& line) {
    ++lint.lineCount;
    // A pipe's first bytes are seen only as its first line.
    if (lint.lineCount == 1 && start.empty()) start = line.substr(0, SpreadsheetLookBytes);
    NoteLine(facts, lint.lineCount, line);
  });
  if (!end) return end.TakeFailure().About(name);
  // A spreadsheet read as lines means nothing: the import makes its source.
  SpreadsheetFacts spreadsheet = RecogniseSpreadsheet(start);
  if (spreadsheet.kind != SpreadsheetKind::None) {
    lint.verdict = LintVerdict::Refused;
    // The summary goes to standard output after the name made Visible, as it is.
    lint.summary = SpreadsheetAnswer(spreadsheet, operand, "a question source").Whole();
    return lint;
  }
  Outcome outcome = OutcomeOf(lint.lineCount, *end == SourceEnd::LineTooLong);
  // The commands the findings suggest name the file as a shell word.
  std::string word = ShellWord(operand);
  Tally tally = NoteFindings(lint, facts, word.c_str(), outcome);
  Summarise(lint, facts, outcome, tally);
  return lint;
}

}  // namespace

Expected<SourceLint> LintSource(const char* path, const char* name) {
  std::string start;
  if (Failure refusal = ProbeSource(path, start)) return Failure(name, refusal.Cause());
  // Standard input is read by another name (/dev/stdin); the command names
  // it "-".
  bool standardInput = std::string_view(path) != name && OperandName(StandardStreamOperand) == name;
  auto read = [&](const std::function<void(std::string&)>& each) {
    return ReadSourceLines(path, each);
  };
  return LintLines(read, std::move(start), name, standardInput ? "-" : name);
}

Expected<SourceLint> LintOpenSource(OpenFile source, const char* name, const char* operand) {
  auto read = [&](const std::function<void(std::string&)>& each) {
    return ReadSourceLines(std::move(source), each);
  };
  return LintLines(read, std::string(), name, operand);
}

Expected<SourceLint> LintSource(const char* name) {
  return LintSource(name, name);
}

std::string FormatLint(const char* operand, const SourceLint& lint) {
  std::string name = Visible(operand);
  std::string report;
  for (const LintFinding& finding : lint.findings) {
    report += name;
    if (finding.line != 0) {
      report += ':';
      report += std::to_string(finding.editorLine);
    }
    report += ": ";
    report += finding.text;
    if (finding.line != 0 && finding.editorLine != finding.line) {
      report += " (the compiler's line " + std::to_string(finding.line) + ")";
    }
    report += '\n';
  }
  report += name + ": " + lint.summary + "\n";
  return report;
}
