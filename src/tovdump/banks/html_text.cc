// SPDX-License-Identifier: MIT
#include "tovdump/banks/html_text.h"

#include <cstdint>

#include "platform/base/code_page_437.h"

namespace {

struct NamedEntity {
  std::string_view name;
  char32_t character;
};

// The entities the platforms write; a no-break space is a plain blank here,
// as the game's screen shows one anyway.
// clang-format off
constexpr NamedEntity NamedEntities[] = {
    {"amp", U'&'},       {"lt", U'<'},        {"gt", U'>'},        {"quot", U'"'},
    {"apos", U'\''},     {"nbsp", U' '},      {"shy", U'\u00AD'},  {"deg", U'\u00B0'},
    {"laquo", U'\u00AB'}, {"raquo", U'\u00BB'}, {"iexcl", U'\u00A1'}, {"iquest", U'\u00BF'},
    {"frac12", U'\u00BD'}, {"frac14", U'\u00BC'}, {"sup2", U'\u00B2'}, {"micro", U'\u00B5'},
    {"pound", U'\u00A3'}, {"yen", U'\u00A5'},   {"cent", U'\u00A2'},  {"szlig", U'\u00DF'},
    {"aacute", U'\u00E1'}, {"agrave", U'\u00E0'}, {"acirc", U'\u00E2'}, {"auml", U'\u00E4'},
    {"aring", U'\u00E5'}, {"aelig", U'\u00E6'}, {"ccedil", U'\u00E7'}, {"eacute", U'\u00E9'},
    {"egrave", U'\u00E8'}, {"ecirc", U'\u00EA'}, {"euml", U'\u00EB'},  {"iacute", U'\u00ED'},
    {"igrave", U'\u00EC'}, {"icirc", U'\u00EE'}, {"iuml", U'\u00EF'},  {"ntilde", U'\u00F1'},
    {"oacute", U'\u00F3'}, {"ograve", U'\u00F2'}, {"ocirc", U'\u00F4'}, {"ouml", U'\u00F6'},
    {"uacute", U'\u00FA'}, {"ugrave", U'\u00F9'}, {"ucirc", U'\u00FB'}, {"uuml", U'\u00FC'},
    {"Eacute", U'\u00C9'}, {"Auml", U'\u00C4'},  {"Aring", U'\u00C5'}, {"Ccedil", U'\u00C7'},
    {"Ntilde", U'\u00D1'}, {"Ouml", U'\u00D6'},  {"Uuml", U'\u00DC'},  {"pi", U'\u03C0'},
    {"ndash", U'\u2013'}, {"mdash", U'\u2014'}, {"lsquo", U'\u2018'}, {"rsquo", U'\u2019'},
    {"ldquo", U'\u201C'}, {"rdquo", U'\u201D'}, {"hellip", U'\u2026'}, {"euro", U'\u20AC'},
};
// clang-format on

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The value of digit `c` in base `base` (10 or 16), or `base` when it is none.
std::uint32_t DigitValue(char c, std::uint32_t base) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (base == 16 && c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  if (base == 16 && c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  return base;
}

// A numeric entity's character from what follows its '#' ("039", "xE9"):
// false for no number, NUL, a surrogate or past U+10FFFF.
bool DecodeNumber(std::string_view number, char32_t& character) {
  std::uint32_t base = number[0] == 'x' || number[0] == 'X' ? 16 : 10;
  std::string_view digits = number.substr(base == 16 ? 1 : 0);
  if (digits.empty()) return false;
  std::uint32_t value = 0;
  for (char c : digits) {
    std::uint32_t digit = DigitValue(c, base);
    if (digit == base) return false;
    value = value * base + digit;
    if (value > 0x10FFFF) return false;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return false;
  character = value == 0xA0 ? U' ' : static_cast<char32_t>(value);
  return true;
}

// The entity at `at` (which is '&'): its character and length; false when
// what follows is no entity this knows, which then stays as it is.
bool DecodeEntity(std::string_view html, std::size_t at, char32_t& character, std::size_t& length) {
  std::size_t end = html.find(';', at);
  if (end == std::string_view::npos || end - at > 12) return false;
  std::string_view name = html.substr(at + 1, end - at - 1);
  length = end - at + 1;
  if (name.size() >= 2 && name[0] == '#') return DecodeNumber(name.substr(1), character);
  for (const NamedEntity& entity : NamedEntities) {
    if (entity.name == name) {
      character = entity.character;
      return true;
    }
  }
  return false;
}

// Whether the tag (what follows its '<') stays within a word, as <b> and
// <sub> do; any other (<br>, </p><p>, <li>) parts the words around it.
bool IsInlineTag(std::string_view tag) {
  constexpr std::string_view InlineTags[] = {"b",   "i",   "u",    "em",   "strong", "span",
                                             "sub", "sup", "a",    "font", "code",   "small",
                                             "big", "tt",  "mark", "s",    "strike"};
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  std::size_t end = 0;
  while (end < tag.size() && IsAsciiLetter(tag[end])) ++end;
  std::string name(tag.substr(0, end));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (std::string_view known : InlineTags) {
    if (known == name) return true;
  }
  return false;
}

}  // namespace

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

std::string HtmlAsText(std::string_view html) {
  std::string text;
  for (std::size_t at = 0; at < html.size();) {
    char c = html[at];
    bool tag = c == '<' && at + 1 < html.size() &&
               (IsAsciiLetter(html[at + 1]) || html[at + 1] == '/' || html[at + 1] == '!');
    if (tag) {
      std::size_t end = html.find('>', at);
      if (end == std::string_view::npos) end = html.size() - 1;
      if (!IsInlineTag(html.substr(at + 1, end - at))) text += ' ';
      at = end + 1;
      continue;
    }
    char32_t character = 0;
    std::size_t length = 0;
    if (c == '&' && DecodeEntity(html, at, character, length)) {
      AppendUtf8(text, character);
      at += length;
      continue;
    }
    text += c;
    ++at;
  }
  return CollapsedBlanks(text);
}
