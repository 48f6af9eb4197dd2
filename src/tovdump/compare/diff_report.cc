// SPDX-License-Identifier: MIT
#include "tovdump/compare/diff_report.h"

#include "tovdump/formats/json_writer.h"
#include "tovdump/records/record_fields.h"
#include "tovdump/text/cp437_text.h"
#include "tovdump/text/visible_text.h"

namespace {

// Only exactly 1 takes the singular, so an empty side reads "0 questions".
std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// `field` is a place in RecordTextFields, the same numbering that ChangedQuestion::fields holds,
// so those entries can be passed straight in.
std::string Shown(std::string_view record, std::size_t field) {
  return "\"" + Cp437AsShown(SignificantBytes(FieldBytes(record, RecordTextFields[field]))) + "\"";
}

// The question text of a record on one line: both lines, a blank between.
std::string QuestionText(std::string_view record) {
  std::string text(SignificantBytes(FieldBytes(record, RecordTextFields[0])));
  std::string_view second = SignificantBytes(FieldBytes(record, RecordTextFields[1]));
  // An empty second line adds no blank, so a one-line question does not end in a stray space
  // before the closing quote.
  if (!second.empty()) text += " " + std::string(second);
  return "\"" + Cp437AsShown(text) + "\"";
}

// Places count from 0 and reported question numbers from 1: place 0 is question 1.
std::string Number(std::size_t index) {
  return std::to_string(index + 1);
}

// Folds neighbouring moves into one line. Moves {4,5}, {5,6}, {8,7} give "questions 5 to 6 are now
// 6 to 7", then "question 9 is now 8". This relies on the list being in the order of NEW, which is
// how CompareDatabases fills it.
void AppendRenumbered(const std::vector<RenumberedQuestion>& moves, std::string& report) {
  for (std::size_t start = 0; start < moves.size();) {
    std::size_t end = start + 1;
    // Both places must step by one; a jump on either side starts a new line, because a range could
    // not describe it truly.
    while (end < moves.size() && moves[end].oldIndex == moves[end - 1].oldIndex + 1 &&
           moves[end].newIndex == moves[end - 1].newIndex + 1) {
      ++end;
    }
    const RenumberedQuestion& first = moves[start];
    const RenumberedQuestion& last = moves[end - 1];
    if (end - start == 1) {
      report += "renumbered: question " + Number(first.oldIndex) + " is now " +
                Number(first.newIndex) + "\n";
    } else {
      report += "renumbered: questions " + Number(first.oldIndex) + " to " + Number(last.oldIndex) +
                " are now " + Number(first.newIndex) + " to " + Number(last.newIndex) + "\n";
    }
    // `end` is at least start + 1, so the loop advances and each move lands in exactly one line.
    start = end;
  }
}

std::string JsonQuestion(std::size_t index, std::string_view record, bool utf8) {
  std::string json;
  AppendJsonRecord(1, record, utf8, json);
  // The record's object without the separator before it, numbered by its place.
  std::string object = json.substr(2);
  // The number must be the object's first member with a comma after it. Everything up to that
  // comma is replaced, and the comma itself stays with the tail. With no comma, substr would throw
  // std::out_of_range.
  std::size_t numberEnd = object.find(',');
  return "{\"number\": " + Number(index) + object.substr(numberEnd);
}

// `places` must index `records`: removed questions go with OLD, added ones with NEW.
std::string JsonList(const std::vector<std::size_t>& places, const DatabaseRecords& records,
                     bool utf8) {
  std::string json = "[";
  for (std::size_t at = 0; at < places.size(); ++at) {
    json += at == 0 ? "\n  " : ",\n  ";
    json += JsonQuestion(places[at], records[places[at]], utf8);
  }
  // An empty list closes on the same line as "[]"; otherwise the bracket gets its own line.
  return json + (places.empty() ? "]" : "\n]");
}

}  // namespace

// `diff` must come from these same two sides, since its places index their records unchecked. Both
// pointers must be set; they may point to the same records when the databases are identical.
std::string FormatDiff(const DiffSides& sides, const DatabaseDiff& diff) {
  const DatabaseRecords& older = *sides.older;
  const DatabaseRecords& newer = *sides.newer;
  std::string report = Visible(sides.oldName) + " -> " + Visible(sides.newName) + ": " +
                       Count(older.Size(), "question", "questions") + " -> " +
                       Count(newer.Size(), "question", "questions") + "\n";
  for (std::size_t index : diff.removed) {
    report += "removed: question " + Number(index) + ": " + QuestionText(older[index]) + "\n";
  }
  for (std::size_t index : diff.added) {
    report += "added: question " + Number(index) + ": " + QuestionText(newer[index]) + "\n";
  }
  for (const ChangedQuestion& change : diff.changed) {
    report += "changed: question " + Number(change.newIndex);
    // The heading uses NEW's number. A question that both changed and moved is told only here, as
    // in "question 3 (was 5)", because CompareDatabases does not list it as renumbered too.
    if (change.oldIndex != change.newIndex) report += " (was " + Number(change.oldIndex) + ")";
    report += ": " + QuestionText(newer[change.newIndex]) + "\n";
    // The two question lines are the matching key and so never appear among these fields; NEW's
    // text above stands for both sides.
    for (std::size_t field : change.fields) {
      report += "  " + std::string(RecordTextFields[field].name) + ": " +
                Shown(older[change.oldIndex], field) + " -> " +
                Shown(newer[change.newIndex], field) + "\n";
    }
  }
  AppendRenumbered(diff.renumbered, report);
  if (diff.Same()) {
    report += "the same questions, in the same order\n";
  } else {
    // These count questions, not report lines: three moves folded into one line still count as 3
    // renumbered.
    report += std::to_string(diff.removed.size()) + " removed, " +
              std::to_string(diff.added.size()) + " added, " + std::to_string(diff.changed.size()) +
              " changed, " + std::to_string(diff.renumbered.size()) + " renumbered\n";
  }
  return report;
}

// Unlike the text report, this one lists each move separately, and `utf8` decides how the record
// texts are written.
std::string FormatDiffJson(const DiffSides& sides, const DatabaseDiff& diff, bool utf8) {
  const DatabaseRecords& older = *sides.older;
  const DatabaseRecords& newer = *sides.newer;
  std::string json = "{\"old\": {\"file\": " + JsonName(sides.oldName) +
                     ", \"questions\": " + std::to_string(older.Size()) + "},\n";
  json += " \"new\": {\"file\": " + JsonName(sides.newName) +
          ", \"questions\": " + std::to_string(newer.Size()) + "},\n";
  json += " \"removed\": " + JsonList(diff.removed, older, utf8) + ",\n";
  json += " \"added\": " + JsonList(diff.added, newer, utf8) + ",\n";
  json += " \"changed\": [";
  for (std::size_t at = 0; at < diff.changed.size(); ++at) {
    const ChangedQuestion& change = diff.changed[at];
    std::string_view record = newer[change.newIndex];
    json += at == 0 ? "\n  " : ",\n  ";
    // The old number is written even when it equals the new one, so each entry has the same
    // members.
    json += "{\"number\": " + Number(change.newIndex) +
            ", \"old_number\": " + Number(change.oldIndex) + ", \"question\": [" +
            JsonText(SignificantBytes(FieldBytes(record, RecordTextFields[0])), utf8) + ", " +
            JsonText(SignificantBytes(FieldBytes(record, RecordTextFields[1])), utf8) +
            "], \"fields\": [";
    for (std::size_t k = 0; k < change.fields.size(); ++k) {
      const RecordField& field = RecordTextFields[change.fields[k]];
      // One operand has to be a std::string, as two C string pointers cannot be joined with +.
      json += (k == 0 ? "" : ", ") + std::string("{\"field\": \"") + std::string(field.name) +
              "\", \"old\": " +
              JsonText(SignificantBytes(FieldBytes(older[change.oldIndex], field)), utf8) +
              ", \"new\": " + JsonText(SignificantBytes(FieldBytes(record, field)), utf8) + "}";
    }
    json += "]}";
  }
  // The comma follows the bracket even for an empty list, because "renumbered" always comes next.
  json += diff.changed.empty() ? "],\n" : "\n],\n";
  json += " \"renumbered\": [";
  for (std::size_t at = 0; at < diff.renumbered.size(); ++at) {
    json += (at == 0 ? "" : ", ") + std::string("{\"old_number\": ") +
            Number(diff.renumbered[at].oldIndex) +
            ", \"number\": " + Number(diff.renumbered[at].newIndex) + "}";
  }
  return json + "]}\n";
}
