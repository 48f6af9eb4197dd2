// SPDX-License-Identifier: MIT
#include "tovdump/banks/html_text.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/code_page_437.h"
#include "tovdump/banks/html_entities.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiAlphanumeric(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// The value of digit `c` in base `base` (10 or 16), or `base` when it is none.
std::uint32_t DigitValue(char c, std::uint32_t base) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (base == 16 && c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  if (base == 16 && c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  return base;
}

// HTML reads the numbers 128 to 159 as the Windows-1252 characters that
// pages of old meant by them (&#150; an en dash); 0 stands for none there.
// clang-format off
constexpr char32_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
// clang-format on

// Whether `text` is one character that shows nothing (a direction mark, a
// zero-width space or joiner, a soft hyphen): the game's line is the same
// without it, and code page 437 has no byte for it.
bool ShowsNothing(std::string_view text) {
  constexpr std::string_view Invisible[] = {
      "\u00AD", "\u200B", "\u200C", "\u200D", "\u200E", "\u200F", "\u2060", "\uFEFF",
  };
  return std::find(std::begin(Invisible), std::end(Invisible), text) != std::end(Invisible);
}

// A reference that starts at `at` (its '&'): the text it stands for and its
// length, or, when it is written as one but names nothing, `unresolved`.
struct Reference {
  std::string text;
  std::size_t length = 0;  // 0: no reference; the '&' is text
  bool unresolved = false;
};

// A numeric reference, `at` on its '#': "&#039;", "&#xE9;", "&#X27;"; the ';'
// may be left out, as HTML reads it.
Reference NumericReference(std::string_view html, std::size_t at) {
  std::size_t start = at + 1;
  std::uint32_t base = 10;
  if (start < html.size() && (html[start] == 'x' || html[start] == 'X')) {
    base = 16;
    ++start;
  }
  std::size_t end = start;
  std::uint32_t value = 0;
  bool tooLarge = false;
  while (end < html.size() && DigitValue(html[end], base) != base) {
    value = value * base + DigitValue(html[end], base);
    tooLarge = tooLarge || value > 0x10FFFF;
    if (tooLarge) value = 0x110000;
    ++end;
  }
  if (end == start) return {};  // "&#" and "&#x" alone are text
  if (end < html.size() && html[end] == ';') ++end;
  Reference reference{{}, end - at + 1, false};
  char32_t character = value;
  if (value >= 0x80 && value < 0xA0) character = Windows1252High[value - 0x80];
  if (value == 0xA0) character = U' ';  // a no-break space: the game's screen shows a blank
  if (character == 0 || (value >= 0xD800 && value <= 0xDFFF) || tooLarge) {
    reference.unresolved = true;
    return reference;
  }
  AppendUtf8(reference.text, character);
  return reference;
}

// A named reference, `at` on the first letter of its name: "&eacute;", and
// the old names HTML reads without their ';' ("&copy 1999").
Reference NamedReference(std::string_view html, std::size_t at) {
  std::size_t end = at;
  const std::size_t longest = LongestReferenceName();
  while (end < html.size() && end - at < longest && IsAsciiAlphanumeric(html[end])) {
    ++end;
  }
  if (end == at) return {};
  bool closed = end < html.size() && html[end] == ';';
  if (closed) {
    if (auto text = NamedReferenceText(html.substr(at, end - at + 1))) {
      return {std::string(*text == "\u00A0" ? " " : *text), end - at + 2, false};
    }
  }
  // The longest old name that the letters start with, as HTML matches it.
  for (std::size_t length = end - at; length >= 2; --length) {
    if (auto text = NamedReferenceText(html.substr(at, length))) {
      return {std::string(*text == "\u00A0" ? " " : *text), length + 1, false};
    }
  }
  if (closed) return {{}, end - at + 2, true};
  return {};
}

struct MediaTag {
  std::string_view name;
  std::string_view kind;
};

// The tags that put something other than words into a text.
constexpr MediaTag MediaTags[] = {
    {"img", "an image"},
    {"picture", "an image"},
    {"svg", "a drawing"},
    {"audio", "a sound"},
    {"video", "a video"},
    {"object", "an embedded object"},
    {"embed", "an embedded object"},
    {"iframe", "an embedded page"},
};

// The tags that stay within a word, as <b> and <sub> do; any other (<br>,
// </p><p>, <li>) parts the words around it.
constexpr std::string_view InlineTags[] = {
    "b",    "i",     "u",    "em",  "strong", "span", "sub",    "sup",  "a",    "font",
    "code", "small", "big",  "tt",  "mark",   "s",    "strike", "abbr", "cite", "q",
    "dfn",  "kbd",   "samp", "var", "ins",    "del",  "bdi",    "bdo",  "wbr",  "time"};

// The tag's name in lower case, from what follows its '<' ("/P", "img src").
std::string TagName(std::string_view tag) {
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  std::string name;
  for (char c : tag) {
    if (!IsAsciiAlphanumeric(c)) break;
    name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}

// Where the tag that opens at `at` ends: its '>', quoted values passed
// over; the text's end when it has none.
std::size_t TagEnd(std::string_view html, std::size_t at) {
  char quote = 0;
  for (std::size_t end = at + 1; end < html.size(); ++end) {
    char c = html[end];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return end;
    }
  }
  return html.size() - 1;
}

// The tag at `at` ('<' and what follows it) read: a blank where it parts
// words, media noted.
void ReadTag(std::string_view tag, std::string& text, TextFindings& found) {
  std::string name = TagName(tag.substr(1));
  bool closing = tag.size() > 1 && tag[1] == '/';
  if (!closing) {
    for (const MediaTag& media : MediaTags) {
      if (media.name == name) NoteMedia(media.kind, found);
    }
  }
  if (std::find(std::begin(InlineTags), std::end(InlineTags), name) == std::end(InlineTags)) {
    text += ' ';
  }
}

// The tag, comment or declaration at `at` (its '<') read into `text`: its
// length.
std::size_t ReadMarkup(std::string_view html, std::size_t at, std::string& text,
                       TextFindings& found) {
  bool comment = html.compare(at, 4, "<!--") == 0;
  std::size_t end = comment ? html.find("-->", at + 4) : TagEnd(html, at);
  if (end == std::string_view::npos) return html.size() - at;
  if (comment) end += 2;
  if (html[at + 1] == '!') {
    text += ' ';
  } else {
    ReadTag(html.substr(at, end - at + 1), text, found);
  }
  return end - at + 1;
}

// The reference at `at` (its '&') read into `text`: its length, or 0 when
// the '&' starts none and is text.
std::size_t ReadReference(std::string_view html, std::size_t at, std::string& text,
                          TextFindings& found) {
  if (at + 1 >= html.size()) return 0;
  Reference reference =
      html[at + 1] == '#' ? NumericReference(html, at + 1) : NamedReference(html, at + 1);
  if (reference.unresolved && found.unresolved.empty()) {
    found.unresolved = html.substr(at, reference.length);
    found.unresolved += " names no character";
  }
  if (!ShowsNothing(reference.text)) text += reference.text;
  return reference.length;
}

}  // namespace

void NoteMedia(std::string_view kind, TextFindings& found) {
  if (std::find(found.media.begin(), found.media.end(), kind) == found.media.end()) {
    found.media.push_back(kind);
  }
}

std::string CollapsedBlanks(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (IsBlank(c)) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::string HtmlAsText(std::string_view html, TextFindings& found) {
  std::string text;
  for (std::size_t at = 0; at < html.size();) {
    char c = html[at];
    bool tag = c == '<' && at + 1 < html.size() &&
               (IsAsciiLetter(html[at + 1]) || html[at + 1] == '/' || html[at + 1] == '!');
    std::size_t length = 0;
    if (tag) {
      length = ReadMarkup(html, at, text, found);
    } else if (c == '&') {
      length = ReadReference(html, at, text, found);
    }
    if (length == 0) {
      text += c;
      length = 1;
    }
    at += length;
  }
  return CollapsedBlanks(text);
}
