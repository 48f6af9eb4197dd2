// SPDX-License-Identifier: MIT
#include "tovdump/lint/lint_encoding.h"

#include "tovdump/text/cp437_text.h"
#include "tovdump/text/utf8_text.h"
#include "tovdump/text/visible_text.h"

namespace {

// Sorts the high bytes of a source's lines into UTF-8 sequences and bytes that are not UTF-8, then
// words the findings about them. NoteEncoding runs once per line and adds to one EncodingFacts,
// filling the fields about a first line only when their count leaves zero. The text builders read
// those totals after the pass, and both findings end in the command from EncodingFix.
constexpr std::size_t WordLength = 30;

// The word around the sequence at `at`, cut to a readable length.
std::string_view WordAround(std::string_view line, std::size_t at) {
  std::size_t start = line.rfind(' ', at);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::size_t end = line.find(' ', at);
  if (end == std::string_view::npos) end = line.size();
  std::string_view word = line.substr(start, end - start);
  // A long word is restarted at the sequence itself, which could otherwise lie beyond the first 30
  // bytes and be missing from the excerpt.
  if (word.size() > WordLength) word = line.substr(at, WordLength);
  // Not cut inside a character.
  while (!word.empty() && FirstNonUtf8Byte(word) != std::string_view::npos) {
    word.remove_suffix(1);
  }
  return word;
}

std::string Lines(std::int64_t n) {
  return std::to_string(n) + (n == 1 ? " line" : " lines");
}

}  // namespace

void NoteEncoding(EncodingFacts& facts, std::int64_t number, std::string_view line) {
  if (number == 1 && line.starts_with(Utf8ByteOrderMark)) {
    facts.byteOrderMark = true;
    line.remove_prefix(Utf8ByteOrderMark.size());
  }
  bool utf8 = false;
  bool other = false;
  std::size_t first = std::string_view::npos;
  for (std::size_t at = 0; at < line.size();) {
    if (static_cast<unsigned char>(line[at]) < 0x80) {
      ++at;
      continue;
    }
    char32_t character;
    std::size_t length;
    if (DecodeUtf8(line, at, character, length)) {
      if (!utf8) first = at;
      utf8 = true;
    } else {
      other = true;
    }
    // The walk moves on by this length after a failed decode too, so DecodeUtf8 must set it above
    // zero either way.
    at += length;
  }
  if (utf8 && facts.utf8Lines++ == 0) {
    facts.firstUtf8Line = number;
    facts.utf8Excerpt = WordAround(line, first);
  }
  // A line holding both kinds is counted in both totals.
  if (other && facts.otherLines++ == 0) facts.firstOtherLine = number;
}

std::string EncodingFix(const char* name) {
  return std::string("tovdump --import --format text ") + name + " -o NEW.TXT, then use NEW.TXT";
}

std::string ByteOrderMarkText(const char* name) {
  return "a UTF-8 byte-order mark starts the file; the game shows it as \"" +
         Cp437AsShown(Utf8ByteOrderMark) +
         "\" before the first question; to drop it: " + EncodingFix(name);
}

std::string Utf8Text(const EncodingFacts& facts, const char* name, std::int64_t otherLine) {
  std::string text = "UTF-8 text: the game reads each byte as one code page 437 character, so \"" +
                     Visible(facts.utf8Excerpt) + "\" shows as \"" +
                     Cp437AsShown(facts.utf8Excerpt) + "\" (" + Lines(facts.utf8Lines) +
                     (facts.utf8Lines == 1 ? " holds" : " hold") + " UTF-8); ";
  if (facts.otherLines != 0) {
    return text + "line " + std::to_string(otherLine) +
           " also holds bytes that are not UTF-8, so the file mixes two encodings: mend that by "
           "hand, then convert it with " +
           EncodingFix(name);
  }
  return text + "to convert it: " + EncodingFix(name);
}
