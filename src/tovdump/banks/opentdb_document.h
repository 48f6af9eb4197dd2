// SPDX-License-Identifier: MIT
// Open Trivia DB's JSON read one question at a time, never held whole: its
// list of questions (the object's last "results", or the document itself
// when it is a list) handed out question by question as each closes, each
// with only what a question can use (its members' strings, and its lists
// with their strings; any other value as null). The document is read with
// its bounds (nesting, values, a text's bytes), and a syntax error or a
// number too large is the document's own message with its line and column.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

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
// of every list) to `take` in order, with its list's number; a question
// that is not an object is null. `take` returns false to end the reading
// there. A document that cannot be read gives its error once read as far
// as it can be: questions before the fault may have been handed out.
OpenTdbDocument ReadOpenTdbDocument(
    std::string_view text, std::size_t only,
    const std::function<bool(std::size_t list, const nlohmann::json& question)>& take);
