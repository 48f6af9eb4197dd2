// SPDX-License-Identifier: MIT
// A name as messages show it, row by row of the rule the manual page states:
// each C0 control with a letter, the other C0 controls and DEL, every byte
// that is not UTF-8, the C1 controls and the bidirectional controls in
// UTF-8, the backslash; and at each range's edge, the character that stays
// as it is.
#include "tovdump/text/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* what;
  std::string text;
  std::string shown;
};

const Case Cases[] = {
    // The C0 controls with a letter of their own.
    {"bell", "a\x07z", "a\\az"},
    {"backspace", "a\x08z", "a\\bz"},
    {"tab", "a\tz", "a\\tz"},
    {"line feed", "a\nz", "a\\nz"},
    {"vertical tab", "a\vz", "a\\vz"},
    {"form feed", "a\fz", "a\\fz"},
    {"carriage return", "a\rz", "a\\rz"},
    {"escape", "a\x1bz", "a\\ez"},
    // The other C0 controls and DEL, as bytes.
    {"NUL", std::string("a\0z", 3), "a\\x00z"},
    {"start of heading", "a\x01z", "a\\x01z"},
    {"shift in, just before the bell's neighbours", "a\x0fz", "a\\x0fz"},
    {"the last C0 control", "a\x1fz", "a\\x1fz"},
    {"DEL", "a\x7fz", "a\\x7fz"},
    // Bytes 0x80 to 0x9F that are not part of UTF-8.
    {"a lone 0x80", "a\x80z", "a\\x80z"},
    {"a lone CSI byte",
     "a\x9b"
     "2J",
     "a\\x9b2J"},
    {"a lone 0x9F", "a\x9fz", "a\\x9fz"},
    // The C1 controls in UTF-8.
    {"U+0080", "a\xc2\x80z", "a\\u0080z"},
    {"next line, U+0085", "a\xc2\x85z", "a\\u0085z"},
    {"CSI, U+009B", "a\xc2\x9bz", "a\\u009bz"},
    {"the last C1 control, U+009F", "a\xc2\x9fz", "a\\u009fz"},
    // The bidirectional controls.
    {"U+202A, the first embedding", "a\xe2\x80\xaaz", "a\\u202az"},
    {"U+202E, right-to-left override", "a\xe2\x80\xaez", "a\\u202ez"},
    {"U+2066, the first isolate", "a\xe2\x81\xa6z", "a\\u2066z"},
    {"U+2069, the isolates' end", "a\xe2\x81\xa9z", "a\\u2069z"},
    // A backslash, so that each form is unambiguous.
    {"a backslash", "a\\z", "a\\\\z"},
    {"a backslash before letters that look like a form", "\\e\\u202e", "\\\\e\\\\u202e"},
    // Each range's neighbours stay as they are.
    {"space and tilde", " ~", " ~"},
    {"no-break space, U+00A0, after the C1 controls", "a\xc2\xa0z", "a\xc2\xa0z"},
    {"U+2029 and U+202F beside the embeddings", "\xe2\x80\xa9\xe2\x80\xaf",
     "\xe2\x80\xa9\xe2\x80\xaf"},
    {"U+2065 and U+206A beside the isolates", "\xe2\x81\xa5\xe2\x81\xaa",
     "\xe2\x81\xa5\xe2\x81\xaa"},
    {"an accented letter in UTF-8",
     "Montr\xc3\xa9"
     "al",
     "Montr\xc3\xa9"
     "al"},
    // Bytes that are not UTF-8, above the C1 range too: each written out,
    // so that no terminal shows them as a replacement character.
    {"Latin-1's e acute alone", "caf\xe9", "caf\\xe9"},
    {"0xFF, never part of UTF-8", "a\xffz", "a\\xffz"},
    {"a lead byte without its continuation", "a\xc3z", "a\\xc3z"},
    {"a sequence cut short", "a\xe2\x80z", "a\\xe2\\x80z"},
    {"an overlong slash", "a\xc0\xafz", "a\\xc0\\xafz"},
    {"a surrogate, U+D800, in UTF-8's form", "a\xed\xa0\x80z", "a\\xed\\xa0\\x80z"},
    {"past U+10FFFF", "a\xf4\x90\x80\x80z", "a\\xf4\\x90\\x80\\x80z"},
    {"a letter in UTF-8 beside a lone byte", "\xc3\xa9\xe9", "\xc3\xa9\\xe9"},
};

TEST(VisibleText, WritesOutEachControlAsTheManualSays) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Visible(c.text), c.shown);
  }
}

}  // namespace
