// SPDX-License-Identifier: MIT
// Open Trivia DB's JSON read one question at a time, never held whole: its
// list of questions (the object's last "results", or the document itself
// when it is a list) handed out question by question as each closes, each
// with only the members a question is made of, and what its texts tell of
// the bank's encoding. A member given twice is the last one, as JSON's
// objects have it. The document is read with its bounds (nesting, values,
// a text's bytes), and a syntax error or a number too large is the
// document's own message with its line and column.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tovdump/banks/opentdb_encoding.h"

// A member of a question as a question can use it.
struct OpenTdbValue {
  enum class Kind { Absent, Text, List, Other };
  Kind kind = Kind::Absent;
  std::string text;          // a text's
  std::size_t elements = 0;  // a list's
  // A list's first three elements: each text, or none for any other value.
  std::array<std::optional<std::string>, 3> first;
};

struct OpenTdbQuestion {
  bool object = false;  // false: the list holds some other value in its place
  OpenTdbValue type;
  OpenTdbValue question;
  OpenTdbValue correctAnswer;
  OpenTdbValue incorrectAnswers;
  OpenTdbTexts texts;  // what its texts tell of the encoding, when they are told
};

// Where the document keeps its questions.
enum class OpenTdbList {
  Found,     // a list, handed out question by question
  Missing,   // an object with no "results"
  NotAList,  // "results", or the document, is not a list
};

struct OpenTdbDocument {
  std::string error;  // with its place: the document cannot be read; empty when it can
  OpenTdbList list = OpenTdbList::Missing;  // as the document's last "results" has it
  std::size_t lists = 0;  // the lists read: the last is the bank's (an object may repeat a member)
};

// Reads `text`, handing each question of list number `only` (from 1; 0:
// of every list) to `take` in order, with its list's number. With a
// `teller`, the texts of each question (every member's, and those of its
// list of incorrect answers) are told. `take` returns false to end the
// reading there. A document that cannot be read gives its error once read
// as far as it can be: questions before the fault may have been handed out.
OpenTdbDocument ReadOpenTdbDocument(
    std::string_view text, std::size_t only, OpenTdbEncodingTeller* teller,
    const std::function<bool(std::size_t list, const OpenTdbQuestion& question)>& take);
