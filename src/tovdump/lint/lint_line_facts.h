// SPDX-License-Identifier: MIT
// What the lint's pass over a source gathers, line by line, as the compiler
// reads it: the cuts, the lines holding LF bytes, the first question out of
// step, the editor's line numbers, the encodings and the questions' own
// findings. Bounded: past question 32767, where the compiler stops, lines are
// only counted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/question_group.h"
#include "tovdump/lint/lint_encoding.h"
#include "tovdump/lint/lint_questions.h"

inline constexpr std::int64_t GroupLines = 7;
inline constexpr std::int64_t MostQuestions = 32767;
// Past question 32767 the compiler stops: lines beyond it are only counted.
inline constexpr std::int64_t TrackedLines = MostQuestions * GroupLines + 1;

// A line that the compiler will cut to its field's width.
struct FieldCut {
  std::int64_t line;
  std::string text;
  bool losesOnlyBlanks;
};

// A field that keeps a control byte, which the game shows as a glyph.
struct FieldControl {
  std::int64_t line;
  std::string text;
};

// What the pass over the lines gathers.
struct LineFacts {
  std::vector<bool> oneCharacter;  // by line, from line 1, up to 3 lines past the first stray group
  std::vector<FieldCut> cuts;
  std::vector<FieldControl> controls;
  std::int64_t linesWithLf = 0;
  std::int64_t firstLfLine = 0;
  std::size_t firstLfBytes = 0;
  std::int64_t firstStrayGroup = 0;  // the first question whose seventh line is not one character
  std::string strayExcerpt;
  std::size_t strayLength = 0;
  std::int64_t emptyTail = 0;             // empty lines at the end of the source
  std::vector<std::int64_t> editorLines;  // by line: the editor's number of its first line
  std::int64_t editorNext = 1;            // the editor's number of the next line
  EncodingFacts encoding;
  QuestionGroup group;  // the lines of the question being read
  QuestionChecks questions;
  std::vector<QuestionFinding> questionFindings;

  // The editor's number of the compiler's line `line`.
  std::int64_t EditorLine(std::int64_t line) const {
    if (line >= 1 && line <= static_cast<std::int64_t>(editorLines.size())) {
      return editorLines[static_cast<std::size_t>(line - 1)];
    }
    return line == static_cast<std::int64_t>(editorLines.size()) + 1 ? editorNext : line;
  }
};

// A short, printable view of a line for a message.
std::string Excerpt(std::string_view line);
// Notes line `number` (from 1) of the source.
void NoteLine(LineFacts& facts, std::int64_t number, const std::string& line);
// The nearest line to the first stray seventh line that is one character, as
// a distance (-3 to 3), or 0 when there is none.
std::int64_t NearestOneCharacter(const LineFacts& facts, std::int64_t lineCount);
