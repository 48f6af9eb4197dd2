// SPDX-License-Identifier: MIT
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Feeds byte strings to DecodeKey and checks how many bytes the first key takes, which codes it
// gives and whether it is the abort key. The second argument says whether the input has paused:
// without a pause an unfinished sequence answers length 0, meaning wait, and with one its Esc is
// taken alone. One table of cases drives both the whole-key test and the test that cuts sequences
// short. The last tests check the decoder's own tables, on whose shape its matching relies.
std::span<const unsigned char> Bytes(std::string_view text) {
  // The span points into `text` and copies nothing, so the characters must outlive it. The size
  // comes from the view, which lets a zero byte through.
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// Makes a sequence readable in a failure message: the bytes of F10 become ESC[21~, and 0xC3
// becomes \xc3. The loop variable is unsigned so that bytes from 0x80 up stay positive and c >> 4
// is a valid index, here 12 for the digit c.
std::string Printable(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "ESC";
    } else if (c < 0x20 || c >= 0x7F) {
      out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// One input and what its first key must be. `bytes` may run on past that key, in which case
// `length` is smaller than its size. A `key` of one entry is a character code; two entries are 0
// and a scan code, and 0, 0 stands for a sequence that is recognised as one but belongs to no
// known key.
struct KeyCase {
  std::string_view bytes;
  std::size_t length;    // bytes the first key takes
  std::vector<int> key;  // what the key read returns
  bool abortKey;
  std::string_view what;
};

// A key with no character code: 0 and its scan code.
std::vector<int> Scan(int code) {
  return {0, code};
}

// In the xterm forms the number after the semicolon is 1 plus Shift 1, Alt 2, Ctrl 4 and Meta 8,
// so 6 is Ctrl+Shift and 16 is all four. Alt outranks Ctrl, which outranks Shift: for F10, 4 gives
// 113 as Alt alone does, and 6 gives 103 as Ctrl alone does. Rows must not be empty, since the
// split test reads the first byte.
const KeyCase KeyCases[] = {
    // F10 in every form that the terminals send.
    {"\x1b[21~", 5, Scan(68), true, "F10: xterm, tmux, screen, rxvt, Linux console"},
    {"\x1b[21;2~", 7, Scan(93), true, "Shift+F10: xterm, tmux, kitty"},
    {"\x1b[21;3~", 7, Scan(113), true, "Alt+F10: xterm"},
    {"\x1b[21;4~", 7, Scan(113), true, "Alt+Shift+F10: xterm"},
    {"\x1b[21;5~", 7, Scan(103), true, "Ctrl+F10: xterm"},
    {"\x1b[21;6~", 7, Scan(103), true, "Ctrl+Shift+F10: xterm"},
    {"\x1b[21;7~", 7, Scan(113), true, "Ctrl+Alt+F10: tmux"},
    {"\x1b[21;8~", 7, Scan(113), true, "Ctrl+Alt+Shift+F10: xterm"},
    {"\x1b[21;9~", 7, Scan(113), true, "Meta+F10: xterm with a Meta key"},
    {"\x1b[21;16~", 8, Scan(113), true, "every modifier: the largest parameter"},
    {"\x1b[34~", 5, Scan(93), true, "Shift+F10: rxvt, Linux console (F20)"},
    {"\x1b[21^", 5, Scan(103), true, "Ctrl+F10: rxvt"},
    {"\x1b\x1b[21~", 6, Scan(113), true, "Alt+F10: rxvt"},
    {"\x1b[34^", 5, Scan(103), true, "Ctrl+Shift+F10: rxvt"},
    {"\x1b\x1b[34~", 6, Scan(113), true, "Alt+Shift+F10: rxvt"},
    {"\x1b\x1b[34^", 6, Scan(113), true, "Ctrl+Alt+Shift+F10: rxvt"},
    {"\x1b[21$", 5, Scan(93), true, "Shift+F10: rxvt's $ form"},
    {"\x1b[21@", 5, Scan(103), true, "Ctrl+Shift+F10: rxvt's @ form"},
    {"\x1b[21~x", 5, Scan(68), true, "F10 and then a letter: only the F10"},
    // The other function keys.
    {"\x1bOP", 3, Scan(59), false, "F1: xterm, tmux, screen"},
    {"\x1b[11~", 5, Scan(59), false, "F1: rxvt"},
    {"\x1b[[A", 4, Scan(59), false, "F1: Linux console"},
    {"\x1b[1;2P", 6, Scan(84), false, "Shift+F1: xterm"},
    {"\x1b[1;5S", 6, Scan(97), false, "Ctrl+F4: xterm"},
    {"\x1bOS", 3, Scan(62), false, "F4"},
    {"\x1b[15~", 5, Scan(63), false, "F5"},
    {"\x1b[[E", 4, Scan(63), false, "F5: Linux console"},
    {"\x1b[20~", 5, Scan(67), false, "F9"},
    {"\x1b[33~", 5, Scan(92), false, "Shift+F9: rxvt, Linux console (F19)"},
    {"\x1b[23~", 5, Scan(133), false, "F11"},
    {"\x1b[24~", 5, Scan(134), false, "F12"},
    {"\x1b[24;3~", 7, Scan(140), false, "Alt+F12"},
    // Cursor and editing keys.
    {"\x1b[A", 3, Scan(72), false, "Up"},
    {"\x1bOA", 3, Scan(72), false, "Up in application mode"},
    {"\x1b[B", 3, Scan(80), false, "Down"},
    {"\x1b[C", 3, Scan(77), false, "Right"},
    {"\x1b[D", 3, Scan(75), false, "Left"},
    {"\x1b[1;5D", 6, Scan(115), false, "Ctrl+Left: xterm"},
    {"\x1b[1;2A", 6, Scan(72), false, "Shift+Up: Shift changes no cursor key"},
    {"\x1b[a", 3, Scan(72), false, "Shift+Up: rxvt"},
    {"\x1bOd", 3, Scan(115), false, "Ctrl+Left: rxvt"},
    {"\x1b[H", 3, Scan(71), false, "Home: xterm"},
    {"\x1b[1~", 4, Scan(71), false, "Home: tmux, screen, Linux console"},
    {"\x1b[7~", 4, Scan(71), false, "Home: rxvt"},
    {"\x1b[F", 3, Scan(79), false, "End: xterm"},
    {"\x1b[4~", 4, Scan(79), false, "End: tmux, screen, Linux console"},
    {"\x1b[8~", 4, Scan(79), false, "End: rxvt"},
    {"\x1b[5~", 4, Scan(73), false, "PgUp"},
    {"\x1b[6~", 4, Scan(81), false, "PgDn"},
    {"\x1b[2~", 4, Scan(82), false, "Insert"},
    {"\x1b[3~", 4, Scan(83), false, "Delete"},
    {"\x1b[3;5~", 6, Scan(147), false, "Ctrl+Delete"},
    {"\x1b[Z", 3, Scan(15), false, "Shift+Tab"},
    // Keys that are one byte.
    {"a", 1, {'a'}, false, "a letter"},
    {"\x03", 1, {3}, false, "Ctrl+C: a key like any other"},
    {"\x0d", 1, {13}, false, "Enter"},
    {"\x09", 1, {9}, false, "Tab"},
    {"\x7f", 1, {8}, false, "Backspace, as the PC gives it"},
    {"\x08", 1, {8}, false, "Ctrl+H"},
    {std::string_view("\x00", 1), 1, Scan(3), false, "Ctrl+@: no character code"},
    {"\xc3\xa9", 1, {0xC3}, false, "a UTF-8 character: byte by byte"},
    {"ab", 1, {'a'}, false, "two letters: the first"},
    // Esc and sequences that no PC key sends.
    {"\x1bx", 1, {27}, false, "Esc and a letter typed close together (GNU screen)"},
    {"\x1b\r", 1, {27}, false, "Esc and Enter"},
    {"\x1b[200~", 6, Scan(0), false, "an unknown report: taken whole, no codes"},
    {"\x1b[1;2R", 6, Scan(86), false, "Shift+F3 (the same bytes as a cursor report)"},
    {"\x1bOx", 3, Scan(0), false, "an unknown application-mode key"},
    {"\x1b[[Z", 4, Scan(0), false, "an unknown Linux console key"},
    {"\x1b[99$", 5, Scan(0), false, "an unknown rxvt Shift key"},
    {"\x1b[ q", 4, Scan(0), false, "a sequence with an intermediate byte"},
};

TEST(KeyDecoderTest, DecodesEveryKindOfKey) {
  for (const KeyCase& c : KeyCases) {
    SCOPED_TRACE(std::string(c.what) + ": " + Printable(c.bytes));
    DecodedKey decoded = DecodeKey(Bytes(c.bytes), false);
    EXPECT_EQ(decoded.length, c.length);
    // Only the first key.length bytes count. The length is part of the answer: Ctrl+C is {3},
    // while Ctrl+@ is {0, 3}.
    std::vector<int> key(decoded.key.bytes, decoded.key.bytes + decoded.key.length);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(decoded.abortKey, c.abortKey);
    // A whole key needs no pause to be recognised, and a pause changes nothing.
    DecodedKey paused = DecodeKey(Bytes(c.bytes), true);
    EXPECT_EQ(paused.length, decoded.length);
    EXPECT_EQ(paused.abortKey, decoded.abortKey);
  }
}

// A sequence cut anywhere is waited for while the bytes keep coming, and is
// read as Esc and separate keys once they have stopped.
TEST(KeyDecoderTest, EverySplitOfASequenceWaitsForTheRest) {
  for (const KeyCase& c : KeyCases) {
    // Rows whose first key leaves bytes over are skipped, because a cut behind that key would hold
    // a whole key and not wait: F10 followed by x, cut after 5 bytes, is a complete F10.
    if (c.bytes[0] != '\x1b' || c.length != c.bytes.size()) continue;
    // The cut stops one short of the full sequence. For the 5 bytes of plain F10 it runs from 1 to
    // 4, from ESC alone to ESC[21.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      std::string_view front = c.bytes.substr(0, cut);
      SCOPED_TRACE(std::string(c.what) + ": cut after " + Printable(front));
      EXPECT_EQ(DecodeKey(Bytes(front), false).length, 0u);
      DecodedKey paused = DecodeKey(Bytes(front), true);
      // Just the Esc is taken, and the bytes behind it are left for later calls.
      EXPECT_EQ(paused.length, 1u);
      EXPECT_EQ(paused.key.length, 1);
      EXPECT_EQ(paused.key.bytes[0], 0x1B);
      // An F10 that was cut short must not abort anything.
      EXPECT_FALSE(paused.abortKey);
    }
  }
}

TEST(KeyDecoderTest, ALoneEscIsAKeyOnlyAfterAPause) {
  struct {
    std::string_view bytes;
    std::string_view what;
  } const waiting[] = {
      {"\x1b", "Esc, or the start of a sequence"},
      {"\x1b\x1b", "Esc twice, or rxvt's Alt and a sequence"},
      {"\x1b[", "the start of any CSI sequence"},
      {"\x1b[20", "an unknown CSI sequence so far"},
      {"\x1bO", "the start of an application-mode key"},
      {"\x1b[[", "the start of a Linux console key"},
  };
  for (const auto& w : waiting) {
    SCOPED_TRACE(w.what);
    EXPECT_EQ(DecodeKey(Bytes(w.bytes), false).length, 0u);
    DecodedKey paused = DecodeKey(Bytes(w.bytes), true);
    // Fatal, so that the key's first byte is looked at only when a key was decoded.
    ASSERT_EQ(paused.length, 1u);
    EXPECT_EQ(paused.key.bytes[0], 0x1B);
  }
  // With no bytes there is no key, and a pause does not make one.
  EXPECT_EQ(DecodeKey({}, false).length, 0u);
  EXPECT_EQ(DecodeKey({}, true).length, 0u);
}

// The decoder takes the first whole entry it finds; that is only right when no
// entry is the beginning of another.
TEST(KeyDecoderTest, NoTableEntryIsTheBeginningOfAnother) {
  std::set<std::string> seen;
  auto text = [](const KeySequence& s) {
    return std::string(reinterpret_cast<const char*>(s.bytes.data()), s.length);
  };
  for (const KeySequence& s : KeySequences()) {
    // An entry of ESC alone would be the beginning of every longer entry that starts with ESC.
    ASSERT_GT(s.length, 1);
    // `key` is an index into PcKeys() and has to stay inside it.
    ASSERT_LT(s.key, PcKeys().size());
    EXPECT_TRUE(seen.insert(text(s)).second) << Printable(text(s)) << " twice";
  }
  for (const KeySequence& a : KeySequences()) {
    for (const KeySequence& b : KeySequences()) {
      // Entries are told apart by address, which works only while KeySequences() gives the same
      // storage at each call; with fresh copies every entry would be reported as the beginning of
      // itself.
      if (&a == &b) continue;
      // Were ESC[2 an entry, it would be taken as soon as it arrived, and the 1~ of an F10 would
      // be read as typed characters.
      EXPECT_FALSE(text(b).starts_with(text(a)))
          << Printable(text(a)) << " begins " << Printable(text(b));
    }
  }
}

TEST(KeyDecoderTest, TheAbortKeyIsF10) {
  // The index and the key table must agree: if a key is inserted in PcKeys() and the index stays
  // behind, another key becomes the abort key. 68 is the code the cases above expect for F10
  // without modifiers.
  EXPECT_STREQ(PcKeys()[AbortKeyIndex()].name, "F10");
  EXPECT_EQ(PcKeys()[AbortKeyIndex()].alone, 68);
}

}  // namespace
