// SPDX-License-Identifier: MIT
// What a question bank holds, counted: its questions, how often each answer
// position is the correct one (a position correct in under half of an even
// share, a quarter of the questions, is told with both counts, as players
// learn to avoid it), repeated questions,
// the longest fields and, for a source, the fields the compiler will cut.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct LongestField {
  std::size_t bytes = 0;
  std::uint64_t question = 0;  // from 1; 0 when there is none
};

struct QuestionStats {
  bool source = false;  // a source (cuts counted), not a database
  std::uint64_t questions = 0;
  std::array<std::uint64_t, 5> correct{};  // answers 1 to 4, then anything else
  std::uint64_t repeated = 0;
  std::array<std::uint64_t, 3> cuts{};  // question lines, answers, correct answers
  LongestField questionLine;
  LongestField answer;
  std::string trouble;  // what keeps the file from being a sound database or a source that compiles

  // Counts one question: its record and, for a source, its seven lines as written.
  void Note(std::string_view record, const std::array<std::string_view, 7>* lines);
  // The positions (1 to 4) correct in under half their share of the questions.
  std::vector<int> Scarce() const;

 private:
  std::unordered_set<std::string> texts_;
};

std::string FormatStats(const std::string& name, const QuestionStats& stats);
std::string FormatStatsJson(const std::string& name, const QuestionStats& stats, bool utf8);
