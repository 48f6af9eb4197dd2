// SPDX-License-Identifier: MIT
#include "tovdump/banks/opentdb_encoding.h"

#include <algorithm>
#include <cstdint>

#include "tovdump/text/utf8_text.h"

namespace {

// Takes both letter cases; -1 marks a character that is no hex digit, so callers test the sign
// before using the value.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsAsciiAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// What percent-encoding leaves as it is: RFC 3986's unreserved characters
// (the service's legacy form writes '~' as %7E, other programs leave it).
bool IsLeftAsIs(char c) {
  return IsAsciiAlphanumeric(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

// Appends to `out` without clearing it, and on false leaves there whatever was decoded before the
// fault.
bool DecodePercents(std::string_view text, OpenTdbEncoding encoding, std::string& out) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    char c = text[at];
    if (c == '%') {
      // An escape needs two characters after its '%': in "a%4" the '%' is at 1, and 1 + 2 reaches
      // the size 3, so the text is refused.
      if (at + 2 >= text.size()) return false;
      int high = HexValue(text[at + 1]);
      int low = HexValue(text[at + 2]);
      if (high < 0 || low < 0) return false;
      // One escape is one byte, "%C3" giving 12 * 16 + 3 = 195, perhaps only part of a character.
      // So UTF-8 is checked on the whole result, in DecodeOpenTdbText.
      out += static_cast<char>(high * 16 + low);
      at += 2;
    } else if (c == '+' && encoding == OpenTdbEncoding::UrlLegacy) {
      out += ' ';
    } else if (IsLeftAsIs(c)) {
      out += c;
    } else {
      // A raw blank, a byte past ASCII, or a '+' outside the legacy form rules the encoding out.
      return false;
    }
  }
  return true;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// "SGk=" gives 18, 6 and 36: after two digits 12 bits are held and the top 8 make 'H', after the
// third 10 are held and make 'i', and the last 2 are dropped. An empty text decodes to an empty
// one.
bool DecodeBase64(std::string_view text, std::string& out) {
  if (text.size() % 4 != 0) return false;
  std::size_t padding = 0;
  // At most two '=' count as padding; one anywhere else reaches Base64Value, which refuses it.
  while (padding < 2 && text.size() > padding && text[text.size() - 1 - padding] == '=') {
    ++padding;
  }
  std::uint32_t bits = 0;
  int count = 0;
  for (std::size_t at = 0; at < text.size() - padding; ++at) {
    int value = Base64Value(text[at]);
    if (value < 0) return false;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return true;
}

// Whether `text` is UTF-8 with no control character but the line breaks and
// tabs a text may hold.
bool IsPlainUtf8(std::string_view text) {
  if (FirstNonUtf8Byte(text) != std::string_view::npos) return false;
  return std::none_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes past 0x7F are negative and would pass for control characters
    // without the cast.
    auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\n' && c != '\r' && c != '\t') || byte == 0x7F;
  });
}

}  // namespace

std::optional<OpenTdbEncoding> OpenTdbEncodingNamed(std::string_view name) {
  for (const OpenTdbEncodingName& known : OpenTdbEncodingNames) {
    // The sizes are compared first because std::equal reads as many characters of the known name
    // as `name` has.
    bool same = known.name.size() == name.size() &&
                std::equal(name.begin(), name.end(), known.name.begin(), [](char a, char b) {
                  auto lower = [](char c) {
                    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                  };
                  return lower(a) == lower(b);
                });
    if (same) return known.encoding;
  }
  return std::nullopt;
}

const OpenTdbEncodingName& NameOf(OpenTdbEncoding encoding) {
  for (const OpenTdbEncodingName& known : OpenTdbEncodingNames) {
    if (known.encoding == encoding) return known;
  }
  return OpenTdbEncodingNames[0];
}

// `text` must not view `out`, which is cleared first. HTML is copied unchecked, its entities left
// as they are; the other forms must also decode to plain UTF-8.
bool DecodeOpenTdbText(std::string_view text, OpenTdbEncoding encoding, std::string& out) {
  out.clear();
  bool fine = true;
  switch (encoding) {
    case OpenTdbEncoding::Html:
      out = text;
      return true;
    case OpenTdbEncoding::Url3986:
    case OpenTdbEncoding::UrlLegacy:
      fine = DecodePercents(text, encoding, out);
      break;
    case OpenTdbEncoding::Base64:
      fine = DecodeBase64(text, out);
      break;
  }
  return fine && IsPlainUtf8(out);
}

OpenTdbTexts OpenTdbEncodingTeller::Tell(std::string_view text,
                                         const std::vector<std::string_view>& known) {
  OpenTdbTexts told;
  for (std::size_t form = 0; form < OpenTdbTexts::Forms; ++form) {
    OpenTdbTexts::FormReading& reading = told.readings_[form];
    std::string& out = decoded_[form];
    // With known words a decoding must be one of them: a plain "multiple" has a length base64
    // allows, but does not decode to a known word, so base64 is ruled out.
    if (!DecodeOpenTdbText(text, OpenTdbEncodedForms[form], out) ||
        (!known.empty() && std::find(known.begin(), known.end(), out) == known.end())) {
      reading.reads = false;
      continue;
    }
    reading.changes = out != text;
    reading.confirmed = !known.empty() || out.find(' ') != std::string::npos;
  }
  for (std::size_t a = 0; a < OpenTdbTexts::Forms; ++a) {
    for (std::size_t b = a + 1; b < OpenTdbTexts::Forms; ++b) {
      // A form that failed may leave half a text in its buffer, so only two that both read are
      // compared.
      if (told.readings_[a].reads && told.readings_[b].reads) {
        told.alike_[OpenTdbTexts::Pair(a, b)] = decoded_[a] == decoded_[b];
      }
    }
  }
  return told;
}

// One text that a form cannot read rules it out for good, while one changed or confirmed text is
// enough for the whole.
void OpenTdbTexts::Join(const OpenTdbTexts& other) {
  for (std::size_t form = 0; form < Forms; ++form) {
    FormReading& reading = readings_[form];
    reading.reads = reading.reads && other.readings_[form].reads;
    reading.changes = reading.changes || other.readings_[form].changes;
    reading.confirmed = reading.confirmed || other.readings_[form].confirmed;
  }
  for (std::size_t pair = 0; pair < alike_.size(); ++pair) {
    alike_[pair] = alike_[pair] && other.alike_[pair];
  }
}

// HTML is the answer when no form both reads every text and changes one; none is given when the
// texts leave it open. "QWFyb24=" alone reads as "Aaron", with no blank to confirm it, so the
// result is none, not HTML.
std::optional<OpenTdbEncoding> OpenTdbTexts::Encoding() const {
  std::optional<std::size_t> found;
  for (std::size_t form = 0; form < Forms; ++form) {
    const FormReading& reading = readings_[form];
    // A form that decodes every text as the one already found does is passed over, since either
    // gives the same bank; the earlier in the table stands.
    if (!reading.reads || !reading.changes || (found && alike_[Pair(*found, form)])) continue;
    // Short words with no blank read as base64 by chance: a type or a
    // difficulty that reads as one, or a text with a blank, tells it from HTML.
    bool confirmed = OpenTdbEncodedForms[form] != OpenTdbEncoding::Base64 || reading.confirmed;
    if (!confirmed || found) return std::nullopt;
    found = form;
  }
  return found ? OpenTdbEncodedForms[*found] : OpenTdbEncoding::Html;
}
