// SPDX-License-Identifier: MIT
// The phrases that tie an answer to the others, as a table. A phrase found
// where none was meant only keeps one question's answers where they are, while
// a phrase missed sends "all of the above" to the top of its list: so the
// table leans towards finding.
#include "tovdump/import/answer_references.h"

#include <cstddef>

namespace {

// Where a phrase has to stand.
enum class Where {
  Anywhere,  // as whole words anywhere in the answer
  Whole,     // as the whole answer, blanks and a full stop at its ends aside
};

// In a phrase, '%' is a place: one of the letters a to d or the digits 1 to 4
// alone, as an answer is named by its letter or its number; a blank is any
// run of blanks, or none ("A&B", "A,B").
struct ReferringPhrase {
  std::string_view words;
  Where where;
};

// clang-format off
constexpr ReferringPhrase ReferringPhrases[] = {
    {"above",      Where::Anywhere},  // all, none, any, both of the above: the answers before it
    {"below",      Where::Anywhere},  // the same for the answers after it
    {"of these",   Where::Anywhere},  // all of these, none of these: the others as a group
    {"of them",    Where::Anywhere},  // all of them, both of them, none of them
    {"the others", Where::Anywhere},  // none of the others, all the others
    {"both",       Where::Anywhere},  // both A and B, both: two of the others
    {"neither",    Where::Anywhere},  // neither, neither A nor B
    {"either",     Where::Anywhere},  // either A or B
    {"% and %",    Where::Anywhere},  // A and C, 1 and 2, A, B and C: answers by their places
    {"% or %",     Where::Anywhere},  // A or B, 2 or 3
    {"% & %",      Where::Anywhere},  // A & B
    {"%, %",       Where::Anywhere},  // A, B, C: a list of places
    {"answer %",   Where::Anywhere},  // same as answer 2
    {"all",        Where::Whole},     // all of the others; anywhere it is too common ("All-Star")
    {"none",       Where::Whole},     // none of the others, as a quiz most often means it
};
// clang-format on

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A letter or digit of a word; bytes from 0x80 up are code page 437's accented
// letters, so that "Abovè" is no "above".
bool InWord(char c) {
  char lower = Lower(c);
  return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsPlace(char c) {
  char lower = Lower(c);
  return (lower >= 'a' && lower <= 'd') || (c >= '1' && c <= '4');
}

// Where `phrase` matched at `text[at]` ends, or npos.
std::size_t MatchAt(std::string_view text, std::size_t at, std::string_view phrase) {
  for (char want : phrase) {
    if (want == ' ') {
      while (at < text.size() && text[at] == ' ') ++at;
      continue;
    }
    if (at == text.size()) return std::string_view::npos;
    bool same = want == '%' ? IsPlace(text[at]) : Lower(text[at]) == want;
    if (!same) return std::string_view::npos;
    ++at;
  }
  return at;
}

bool StartsWord(std::string_view text, std::size_t at) {
  return at == 0 || !InWord(text[at - 1]);
}

bool EndsWord(std::string_view text, std::size_t at) {
  return at == text.size() || !InWord(text[at]);
}

bool HoldsWords(std::string_view text, std::string_view phrase) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!StartsWord(text, at)) continue;
    std::size_t end = MatchAt(text, at, phrase);
    if (end != std::string_view::npos && EndsWord(text, end)) return true;
  }
  return false;
}

std::string_view Bare(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" .");
  return end == std::string_view::npos || end < start ? std::string_view{}
                                                      : text.substr(start, end - start + 1);
}

bool IsWhole(std::string_view text, std::string_view phrase) {
  std::string_view bare = Bare(text);
  return MatchAt(bare, 0, phrase) == bare.size();
}

}  // namespace

bool RefersToOtherAnswers(std::string_view answer) {
  for (const ReferringPhrase& phrase : ReferringPhrases) {
    bool found = phrase.where == Where::Whole ? IsWhole(answer, phrase.words)
                                              : HoldsWords(answer, phrase.words);
    if (found) return true;
  }
  return false;
}
