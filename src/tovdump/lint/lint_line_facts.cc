// SPDX-License-Identifier: MIT
#include "tovdump/lint/lint_line_facts.h"

#include <algorithm>

#include "tovdump/records/record_fields.h"
#include "tovdump/text/editor_lines.h"
#include "tovdump/text/shown_control_bytes.h"

namespace {

// Gathers into LineFacts what the lint needs from a single pass over a source. NoteLine must be
// called once for each line, in order from 1, because the vectors are indexed by line number and
// the group fills up place by place. After the pass, NearestOneCharacter uses the gathered flags
// to judge whether lines are missing or extra near the first stray group.
constexpr std::size_t ExcerptLength = 30;

// A seventh line as the operator writes it: one character, perhaps with blanks after it.
bool IsOneCharacter(std::string_view line) {
  // Index 0 means that the only non-blank character is the first. An empty or blank line gives
  // npos, and " A" gives 1, so both fail.
  std::size_t end = line.find_last_not_of(" \t");
  return end == 0;
}

}  // namespace

// A short, printable view of a line for a message.
std::string Excerpt(std::string_view line) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string text = "\"";
  // The limit counts bytes of the line, before escaping, so the text can come out longer than 30
  // characters.
  for (char c : line.substr(0, ExcerptLength)) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == '\t') {
      text += "\\t";
    } else if (byte == '\n') {
      text += "\\n";
    } else if (byte == '\r') {
      text += "\\r";
    } else if (byte == '"' || byte == '\\') {
      text += '\\';
      text += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      text += "\\x";
      text += Digits[byte >> 4];
      text += Digits[byte & 0xF];
    } else {
      text += c;
    }
  }
  text += line.size() > ExcerptLength ? "...\"" : "\"";
  return text;
}

void NoteLine(LineFacts& facts, std::int64_t number, const std::string& line) {
  std::int64_t place = (number - 1) % GroupLines;
  std::int64_t question = (number - 1) / GroupLines + 1;
  const RecordField& field = RecordTextFields[static_cast<std::size_t>(place)];

  auto lfs = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
  if (lfs != 0 && facts.linesWithLf++ == 0) {
    facts.firstLfLine = number;
    facts.firstLfBytes = lfs;
  }
  bool tracked = number <= TrackedLines;
  if (tracked) facts.editorLines.push_back(facts.editorNext);
  facts.editorNext += EditorLineEndsWithin(line) + 1;
  NoteEncoding(facts.encoding, number, line);
  if (tracked) {
    facts.group[static_cast<std::size_t>(place)] = line;
    // The question is checked only when its seventh line has arrived; before that the group still
    // holds lines of the previous question.
    if (place == GroupLines - 1) {
      facts.questions.Note(question, number - place, facts.group, facts.questionFindings);
    }
  }
  if (tracked && line.size() > field.width) {
    // With a width of 10, "Paris" padded to 14 bytes loses only blanks, while a letter at byte 12
    // makes it a real cut.
    bool blanks = line.find_first_not_of(' ', field.width) == std::string::npos;
    std::string text = std::string(field.name) + " of question " + std::to_string(question) +
                       " is " + std::to_string(line.size()) +
                       " bytes; the compiler keeps the first " + std::to_string(field.width) +
                       (blanks ? ", losing only blanks" : "");
    facts.cuts.push_back({number, std::move(text), blanks});
  }
  // What the record keeps of a question line or an answer is what the game
  // shows; the correct answer is never shown.
  if (tracked && place < GroupLines - 1) {
    std::string shown = ShownControlBytes(std::string_view(line).substr(0, field.width));
    if (!shown.empty()) {
      facts.controls.push_back({number, std::string(field.name) + " of question " +
                                            std::to_string(question) + " holds " + shown});
    }
  }
  bool one = IsOneCharacter(line);
  if (facts.firstStrayGroup == 0 || number <= facts.firstStrayGroup * GroupLines + 3) {
    facts.oneCharacter.push_back(one);
  }
  if (place == GroupLines - 1 && !one && facts.firstStrayGroup == 0) {
    facts.firstStrayGroup = question;
    facts.strayExcerpt = Excerpt(line);
    facts.strayLength = line.size();
  }
  facts.emptyTail = line.empty() ? facts.emptyTail + 1 : 0;
}

// The nearest line to the first stray seventh line that is one character, as
// a distance (-3 to 3), or 0 when there is none.
std::int64_t NearestOneCharacter(const LineFacts& facts, std::int64_t lineCount) {
  // Needs a stray group to have been noted, which the caller tests first.
  std::int64_t seventh = facts.firstStrayGroup * GroupLines;
  std::int64_t first = seventh - GroupLines + 1;
  // Nearer lines come first, and at equal distance the earlier line wins, which reads as a missing
  // line rather than an extra one.
  for (std::int64_t distance : {-1, 1, -2, 2, -3, 3}) {
    std::int64_t other = seventh + distance;
    if (other < first || other > lineCount ||
        other > static_cast<std::int64_t>(facts.oneCharacter.size())) {
      continue;
    }
    if (facts.oneCharacter[static_cast<std::size_t>(other - 1)]) return distance;
  }
  return 0;
}
