// SPDX-License-Identifier: MIT
// A text of the import made into the bytes of one record field: blanks at its
// end dropped (the record fills with blanks anyway), converted from UTF-8 to
// code page 437, and checked, so that nothing is cut or guessed: a line break,
// a character with no code page 437 byte, a byte no source line can hold, and
// a text longer than its field are each a reason, never a silent change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/base/failure.h"
#include "tovdump/import/cp437_replacements.h"
#include "tovdump/records/format_limits.h"

// What a field is, as reasons name it.
struct FieldKind {
  const char* name;  // "a question line", "an answer", "the correct answer"
  std::size_t width;
};

inline constexpr FieldKind QuestionLineKind{"a question line", 72};
inline constexpr FieldKind AnswerKind{"an answer", 45};
inline constexpr FieldKind CorrectAnswerKind{"the correct answer", 1};

// `text` without the blanks at its end.
std::string_view WithoutTrailingBlanks(std::string_view text);
// The place of the first line break (CR or LF) in `text`, or npos.
std::size_t FindLineBreak(std::string_view text);
// `utf8` as code page 437 bytes that a source line can carry, into `bytes`,
// with no width test; or the reason against it, which names every character
// that has no byte. With `replacements` (--translit), those characters are
// replaced by their nearest text where they have one, and counted there.
Failure ConvertImportText(std::string_view utf8, std::string& bytes,
                          Cp437Replacements* replacements = nullptr);
// As ConvertImportText, the blanks at the end dropped first, and the result
// no longer than the kind's width.
Failure MakeField(std::string_view utf8, const FieldKind& kind, std::string& bytes,
                  Cp437Replacements* replacements = nullptr);

// The reasons of an import, each with where it lies, every one of them kept
// to be told. A reason against one question alone (a field too long, a
// character with no byte, a question of another shape) is told the same way,
// or, with `skipUnfit` (--skip-unfit), leaves that question out and goes
// into `leftOut` instead.
struct ImportErrors {
  std::vector<std::string> first;  // the reasons against the input, in order: all of them
  std::uint64_t count = 0;         // how many, with those a reader counted without their text
  bool skipUnfit = false;
  std::vector<std::string> leftOut;    // with skipUnfit, the reasons of the questions left out
  std::uint64_t questionsLeftOut = 0;  // and how many questions they are
  void Add(std::string text);
  void AddAgainstQuestion(std::string text);
  // After a question that had reasons of its own: one more left out, with skipUnfit.
  void QuestionLeftOut();
  bool Empty() const { return count == 0; }
};

// The most questions a database holds.
inline constexpr std::size_t MostImportedQuestions = MostQuestions;
