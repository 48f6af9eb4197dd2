// SPDX-License-Identifier: MIT
#include "tovdump/import/import_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/base/code_page_437.h"
#include "tovdump/import/cp437_letters.h"
#include "tovdump/records/source_line.h"
#include "tovdump/text/cp437_text.h"
#include "tovdump/text/listed_items.h"
#include "tovdump/text/utf8_text.h"

std::string_view WithoutTrailingBlanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

namespace {

struct Unwritten {
  std::size_t place;  // from 1
  char32_t character;
};

// "5 (U+2019 '’')".
std::string Named(const Unwritten& character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character.character));
  std::string text = std::to_string(character.place) + " (" + code;
  if (character.character > 0x20 && !(character.character >= 0x7F && character.character < 0xA0)) {
    text += " '";
    AppendUtf8(text, character.character);
    text += "'";
  }
  return text + ")";
}

// The most characters without a byte a message names; the others are counted.
constexpr std::size_t NamedUnwritten = 8;

// The reason against the `count` characters that have no byte: the first
// few of them with their places, how many there are, and what can be done.
Failure NoBytesFor(const std::vector<Unwritten>& characters, std::size_t count, bool replacing) {
  std::string text;
  if (count == 1) {
    text = "character " + Named(characters.front()) + " has";
  } else {
    std::vector<std::string> names;
    names.reserve(characters.size() + 1);
    for (const Unwritten& character : characters) names.push_back(Named(character));
    if (count > characters.size())
      names.push_back(std::to_string(count - characters.size()) + " more");
    text = "characters " + Listed(names) + ", " + std::to_string(count) + " in all, have";
  }
  text += " no byte in code page 437";
  if (replacing) {
    return text + " and no replacement; write " + (count == 1 ? "it" : "them") + " otherwise";
  }
  return text +
         "; --translit replaces such characters with the nearest code page 437 text "
         "(’ as ', “ as \", – as -, … as ...) where there is one";
}

}  // namespace

std::size_t FindLineBreak(std::string_view text) {
  // The library's search, many bytes at a time, for each of the two in a
  // piece at a time: a text of lines with only one of them is still looked
  // at once, not to its end for the other at every line.
  constexpr std::size_t Piece = 256;
  for (std::size_t at = 0; at < text.size(); at += Piece) {
    std::size_t length = std::min(Piece, text.size() - at);
    const char* piece = text.data() + at;
    const void* lf = std::memchr(piece, '\n', length);
    if (lf != nullptr) length = static_cast<std::size_t>(static_cast<const char*>(lf) - piece);
    const void* cr = std::memchr(piece, '\r', length);
    if (cr != nullptr) return at + static_cast<std::size_t>(static_cast<const char*>(cr) - piece);
    if (lf != nullptr) return at + length;
  }
  return std::string_view::npos;
}

namespace {

// The bytes a field may not hold, or that may start a reason, as code page
// 437 bytes: NUL, CR, LF (from the text, a line break) and 0x1A.
bool NeedsALook(unsigned char byte) {
  return byte == 0 || byte == '\r' || byte == '\n' || byte == 0x1A;
}

// The conversion of a text that holds none of those bytes and no character
// code page 437 lacks, in one pass; false, with nothing said, for any other
// text, whose reason the full checks below then find.
bool ConvertPlainText(std::string_view utf8, std::string& bytes) {
  bytes.resize(utf8.size());
  char* out = bytes.data();
  for (std::size_t at = 0; at < utf8.size();) {
    // Eight bytes at a time while they are ASCII from the blank up, as most
    // of a table is: each its own code page 437 byte, none needing a look.
    std::uint64_t eight;
    if (at + sizeof eight <= utf8.size()) {
      std::memcpy(&eight, utf8.data() + at, sizeof eight);
      constexpr std::uint64_t High = 0x8080808080808080u;
      if ((eight & High) == 0 && ((eight + 0x6060606060606060u) & High) == High) {
        std::memcpy(out, &eight, sizeof eight);
        out += sizeof eight;
        at += sizeof eight;
        continue;
      }
    }
    auto lead = static_cast<unsigned char>(utf8[at]);
    unsigned char byte = lead;
    std::size_t length = 1;
    if (lead >= 0x80) {
      char32_t character;
      bool mapped = DecodeUtf8Quickly(utf8, at, character, length) && Cp437ByteOf(character, byte);
      if (!mapped) return false;
    }
    if (NeedsALook(byte)) return false;
    *out++ = static_cast<char>(byte);
    at += length;
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return true;
}

// --translit's text for `character` (`before` the one written before it as
// its own byte, or 0) appended to `bytes`, and counted; false where it has
// none, or keeps its own byte.
bool Replace(char32_t character, bool hasByte, char32_t before, Cp437Replacements& replacements,
             std::string& bytes) {
  if (!hasByte && before != 0) {
    // A letter and its mark written apart are the letter code page 437 has.
    if (std::optional<unsigned char> marked = MarkedLetterByte(before, character)) {
      bytes.back() = static_cast<char>(*marked);
      return true;
    }
  }
  std::optional<std::string> replaced = Cp437Replacement(character, hasByte);
  if (!replaced) return false;
  bytes += *replaced;
  replacements.Count(character, *replaced);
  return true;
}

}  // namespace

Failure ConvertImportText(std::string_view utf8, std::string& bytes,
                          Cp437Replacements* replacements) {
  // A no-break space has a byte, but --translit makes it a space.
  if (ConvertPlainText(utf8, bytes) &&
      (replacements == nullptr || bytes.find('\xFF') == std::string::npos)) {
    return {};
  }
  std::size_t lineBreak = FindLineBreak(utf8);
  if (lineBreak != std::string_view::npos) {
    return "holds a line break; a field is one line of the source (◙ stands for an LF byte)";
  }
  bytes.clear();
  std::vector<Unwritten> unwritten;  // the first few
  std::size_t unwrittenCount = 0;
  std::size_t place = 0;
  // The character last written as its own byte, which a mark after it may
  // join; none after a replacement.
  char32_t previous = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    ++place;
    char32_t character;
    std::size_t length;
    unsigned char byte = 0;
    // Text that is not UTF-8, or a NUL, has its own reason.
    if (!DecodeUtf8(utf8, at, character, length) || character == 0) return Utf8ToCp437(utf8, bytes);
    at += length;
    bool hasByte = Cp437ByteOf(character, byte);
    char32_t before = std::exchange(previous, hasByte ? character : 0);
    if (replacements != nullptr && Replace(character, hasByte, before, *replacements, bytes)) {
      continue;
    }
    if (hasByte) {
      bytes += static_cast<char>(byte);
    } else if (++unwrittenCount <= NamedUnwritten) {
      unwritten.push_back({place, character});
    }
  }
  if (unwrittenCount != 0) return NoBytesFor(unwritten, unwrittenCount, replacements != nullptr);
  std::string_view unwritable;
  std::size_t at = FirstUnwritableByte(bytes, unwritable);
  if (at != std::string::npos) {
    return "character " + std::to_string(at + 1) + " (" +
           Cp437ToUtf8(std::string_view(bytes).substr(at, 1)) + ") is " + std::string(unwritable);
  }
  return {};
}

Failure MakeField(std::string_view utf8, const FieldKind& kind, std::string& bytes,
                  Cp437Replacements* replacements) {
  if (Failure why = ConvertImportText(WithoutTrailingBlanks(utf8), bytes, replacements)) {
    return why;
  }
  // A replacement (a no-break space become a space) may end the field in blanks.
  bytes.erase(WithoutTrailingBlanks(bytes).size());
  if (bytes.size() <= kind.width) return {};
  return "is " + std::to_string(bytes.size()) + " bytes in code page 437; " + kind.name +
         " holds " + std::to_string(kind.width);
}

void ImportErrors::Add(std::string text) {
  first.push_back(std::move(text));
  ++count;
}

void ImportErrors::AddAgainstQuestion(std::string text) {
  if (skipUnfit) {
    leftOut.push_back(std::move(text));
  } else {
    Add(std::move(text));
  }
}

void ImportErrors::QuestionLeftOut() {
  if (skipUnfit) ++questionsLeftOut;
}
