// SPDX-License-Identifier: MIT
// Question sources for the lint's tests, made line by line: seven lines a
// question, joined with CR LF or another line end.
#pragma once

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// The lines, each followed by `end`.
inline std::string Joined(const Lines& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// A question of the text `text`, answers a1 to a4, correct answer 2.
inline Lines Question(const std::string& text) {
  return {text, "", "a1", "a2", "a3", "a4", "2"};
}

// The lines of `a`, then those of `b`.
inline Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A question whose question line, answer 3 and correct answer are each
// longer than their fields, so the compiler cuts them.
inline Lines Cuts() {
  Lines lines = Question(std::string(73, 'q'));
  lines[4] = std::string(46, 'a');
  lines[6] = "23";
  return lines;
}
