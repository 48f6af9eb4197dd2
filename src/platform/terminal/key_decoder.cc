// SPDX-License-Identifier: MIT
#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned char Esc = 0x1B;

// clang-format off
enum : std::uint8_t {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, Up, PgUp, Left, Right, End, Down, PgDn, Insert, Delete, BackTab,
  KeyCount
};

// The scan codes of the PC keyboard read, alone and with a modifier. Shift
// leaves the cursor and editing keys unchanged, as on the PC.
constexpr PcKey PcKeyTable[KeyCount] = {
    // name       alone Shift Ctrl Alt
    {"F1", 59, 84, 94, 104},
    {"F2", 60, 85, 95, 105},
    {"F3", 61, 86, 96, 106},
    {"F4", 62, 87, 97, 107},
    {"F5", 63, 88, 98, 108},
    {"F6", 64, 89, 99, 109},
    {"F7", 65, 90, 100, 110},
    {"F8", 66, 91, 101, 111},
    {"F9", 67, 92, 102, 112},
    {"F10", 68, 93, 103, 113},
    {"F11", 133, 135, 137, 139},
    {"F12", 134, 136, 138, 140},
    {"Home", 71, 71, 119, 151},
    {"Up", 72, 72, 141, 152},
    {"PgUp", 73, 73, 132, 153},
    {"Left", 75, 75, 115, 155},
    {"Right", 77, 77, 116, 157},
    {"End", 79, 79, 117, 159},
    {"Down", 80, 80, 145, 160},
    {"PgDn", 81, 81, 118, 161},
    {"Insert", 82, 82, 146, 162},
    {"Delete", 83, 83, 147, 163},
    {"Shift+Tab", 15, 15, 148, 165},
};
// clang-format on

// Keys sent as ESC [ number ~. Each also comes as ESC [ number ; m ~ (xterm,
// tmux, screen, kitty: m is 1 + the modifier bits) and with ^ (Ctrl), $ (Shift)
// or @ (Ctrl+Shift) in place of the ~ (rxvt).
struct TildeKey {
  std::uint8_t number;
  std::uint8_t key;
  std::uint8_t implied;  // modifiers that the number itself stands for
};

constexpr TildeKey TildeKeys[] = {
    {1, Home, 0},  // tmux, screen, the Linux console
    {2, Insert, 0},
    {3, Delete, 0},
    {4, End, 0},  // tmux, screen, the Linux console
    {5, PgUp, 0},
    {6, PgDn, 0},
    {7, Home, 0},  // rxvt
    {8, End, 0},   // rxvt
    {11, F1, 0},   // rxvt and old xterms
    {12, F2, 0},
    {13, F3, 0},
    {14, F4, 0},
    {15, F5, 0},
    {17, F6, 0},
    {18, F7, 0},
    {19, F8, 0},
    {20, F9, 0},
    {21, F10, 0},
    {23, F11, 0},
    {24, F12, 0},
    // rxvt and the Linux console send F13 to F20 for Shift+F3 to Shift+F10;
    // no PC key is F13 or above, so the shifted key is the only reading.
    {25, F3, ShiftModifier},
    {26, F4, ShiftModifier},
    {28, F5, ShiftModifier},
    {29, F6, ShiftModifier},
    {31, F7, ShiftModifier},
    {32, F8, ShiftModifier},
    {33, F9, ShiftModifier},
    {34, F10, ShiftModifier},
};

// Keys sent as ESC [ letter, ESC O letter (application mode, and F1-F4
// everywhere), and modified as ESC [ 1 ; m letter.
struct LetterKey {
  char letter;
  std::uint8_t key;
};

constexpr LetterKey LetterKeys[] = {
    {'A', Up}, {'B', Down}, {'C', Right}, {'D', Left}, {'H', Home},    {'F', End},
    {'P', F1}, {'Q', F2},   {'R', F3},    {'S', F4},   {'Z', BackTab},
};

// Sequences of one terminal that follow none of the patterns above.
struct FixedSequence {
  const char* bytes;
  std::uint8_t key;
  std::uint8_t modifiers;
};

constexpr FixedSequence FixedSequences[] = {
    // rxvt: Shift+arrow and Ctrl+arrow.
    {"\x1b[a", Up, ShiftModifier},
    {"\x1b[b", Down, ShiftModifier},
    {"\x1b[c", Right, ShiftModifier},
    {"\x1b[d", Left, ShiftModifier},
    {"\x1bOa", Up, CtrlModifier},
    {"\x1bOb", Down, CtrlModifier},
    {"\x1bOc", Right, CtrlModifier},
    {"\x1bOd", Left, CtrlModifier},
    // The Linux console: F1 to F5.
    {"\x1b[[A", F1, 0},
    {"\x1b[[B", F2, 0},
    {"\x1b[[C", F3, 0},
    {"\x1b[[D", F4, 0},
    {"\x1b[[E", F5, 0},
};

// xterm's modifier parameter runs from 2 (Shift) to 16 (all four held).
constexpr int FirstModifierParameter = 2;
constexpr int LastModifierParameter = 16;
constexpr std::size_t ModifierForms = LastModifierParameter - FirstModifierParameter + 1;

// rxvt's endings in place of ~, and what each stands for.
struct RxvtEnding {
  char ending;
  std::uint8_t modifiers;
};
constexpr RxvtEnding RxvtEndings[] = {
    {'^', CtrlModifier}, {'$', ShiftModifier}, {'@', CtrlModifier | ShiftModifier}};

constexpr std::size_t SequenceCount =
    std::size(TildeKeys) * (1 + ModifierForms + std::size(RxvtEndings)) +
    std::size(LetterKeys) * (1 + ModifierForms + 1) + std::size(FixedSequences);

// Builds one table entry byte by byte.
struct SequenceText {
  KeySequence entry{};

  constexpr SequenceText& Put(char c) {
    entry.bytes[entry.length++] = static_cast<unsigned char>(c);
    return *this;
  }
  constexpr SequenceText& PutNumber(int n) {
    if (n >= 10) Put(static_cast<char>('0' + n / 10));
    return Put(static_cast<char>('0' + n % 10));
  }
  constexpr SequenceText& Csi() { return Put('\x1b').Put('['); }
  constexpr KeySequence For(std::uint8_t key, std::uint8_t modifiers) {
    entry.key = key;
    entry.modifiers = modifiers;
    return entry;
  }
};

constexpr std::array<KeySequence, SequenceCount> BuildKeySequences() {
  std::array<KeySequence, SequenceCount> table{};
  std::size_t n = 0;
  for (const TildeKey& k : TildeKeys) {
    table[n++] = SequenceText{}.Csi().PutNumber(k.number).Put('~').For(k.key, k.implied);
    for (int m = FirstModifierParameter; m <= LastModifierParameter; ++m) {
      auto modifiers = static_cast<std::uint8_t>(k.implied | (m - 1));
      table[n++] = SequenceText{}.Csi().PutNumber(k.number).Put(';').PutNumber(m).Put('~').For(
          k.key, modifiers);
    }
    for (const RxvtEnding& e : RxvtEndings) {
      table[n++] = SequenceText{}.Csi().PutNumber(k.number).Put(e.ending).For(
          k.key, static_cast<std::uint8_t>(k.implied | e.modifiers));
    }
  }
  for (const LetterKey& k : LetterKeys) {
    table[n++] = SequenceText{}.Csi().Put(k.letter).For(k.key, 0);
    table[n++] = SequenceText{}.Put('\x1b').Put('O').Put(k.letter).For(k.key, 0);
    for (int m = FirstModifierParameter; m <= LastModifierParameter; ++m) {
      table[n++] = SequenceText{}.Csi().Put('1').Put(';').PutNumber(m).Put(k.letter).For(
          k.key, static_cast<std::uint8_t>(m - 1));
    }
  }
  for (const FixedSequence& f : FixedSequences) {
    SequenceText text;
    for (const char* c = f.bytes; *c != '\0'; ++c) text.Put(*c);
    table[n++] = text.For(f.key, f.modifiers);
  }
  return table;
}

constexpr std::array<KeySequence, SequenceCount> KeySequenceTable = BuildKeySequences();

// The scan code that the PC gives for the key with these modifiers held. Alt
// wins over Ctrl, and Ctrl over Shift, as in the PC's keyboard read.
std::uint8_t ScanCode(const PcKey& key, std::uint8_t modifiers) {
  if ((modifiers & (AltModifier | MetaModifier)) != 0) return key.withAlt;
  if ((modifiers & CtrlModifier) != 0) return key.withCtrl;
  if ((modifiers & ShiftModifier) != 0) return key.withShift;
  return key.alone;
}

DecodedKey FromSequence(const KeySequence& sequence, std::size_t length, std::uint8_t extra) {
  DecodedKey decoded;
  decoded.length = length;
  auto modifiers = static_cast<std::uint8_t>(sequence.modifiers | extra);
  decoded.key = KeyPress{{0, ScanCode(PcKeyTable[sequence.key], modifiers)}, 2};
  decoded.abortKey = sequence.key == F10;
  return decoded;
}

DecodedKey SingleByte(unsigned char byte) {
  DecodedKey decoded;
  decoded.length = 1;
  if (byte == 0x7F) {
    decoded.key = KeyPress{{8, 0}, 1};  // Backspace, as the PC gives it
  } else if (byte == 0x00) {
    decoded.key = KeyPress{{0, 3}, 2};  // Ctrl+@ (Ctrl+2, Ctrl+Space): no character code
  } else {
    decoded.key = KeyPress{{byte, 0}, 1};
  }
  return decoded;
}

DecodedKey NeedMoreBytes() {
  return DecodedKey{};
}

// A key report that no PC key gives: taken whole, read as a key without codes.
DecodedKey UnknownKey(std::size_t length) {
  DecodedKey decoded;
  decoded.length = length;
  decoded.key = KeyPress{{0, 0}, 2};
  return decoded;
}

// The extent of an escape sequence that the table does not know, by the
// ECMA-48 grammar (ESC [ parameters intermediates final, or ESC O and one
// byte), with the Linux console's ESC [ [ letter and rxvt's $ ending.
struct Extent {
  SequenceMatch match;
  std::size_t length;
};

constexpr std::size_t LongestUnknownSequence = 32;

Extent SequenceExtent(std::span<const unsigned char> bytes) {
  if (bytes.size() < 2) return {SequenceMatch::Partial, 0};
  if (bytes[1] == 'O') {
    if (bytes.size() < 3) return {SequenceMatch::Partial, 0};
    bool final = bytes[2] >= 0x40 && bytes[2] <= 0x7E;
    return final ? Extent{SequenceMatch::Complete, 3} : Extent{SequenceMatch::NoMatch, 0};
  }
  if (bytes[1] != '[') return {SequenceMatch::NoMatch, 0};
  std::size_t i = 2;
  if (i < bytes.size() && bytes[i] == '[') {
    if (bytes.size() < 4) return {SequenceMatch::Partial, 0};
    return {SequenceMatch::Complete, 4};
  }
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  if (i < bytes.size() && bytes[i] == '$') return {SequenceMatch::Complete, i + 1};
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  if (i >= bytes.size()) {
    if (i >= LongestUnknownSequence) return {SequenceMatch::NoMatch, 0};
    return {SequenceMatch::Partial, 0};
  }
  if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) return {SequenceMatch::Complete, i + 1};
  return {SequenceMatch::NoMatch, 0};
}

}  // namespace

std::span<const PcKey> PcKeys() {
  return PcKeyTable;
}

std::span<const KeySequence> KeySequences() {
  return KeySequenceTable;
}

std::uint8_t AbortKeyIndex() {
  return F10;
}

SequenceLookup LookUpKeySequence(std::span<const unsigned char> bytes) {
  bool partial = false;
  for (const KeySequence& entry : KeySequenceTable) {
    std::size_t common = std::min<std::size_t>(entry.length, bytes.size());
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(common),
                    entry.bytes.begin())) {
      continue;
    }
    // No entry is the beginning of another, so the first whole one is the one.
    if (common == entry.length) return {SequenceMatch::Complete, &entry};
    partial = true;
  }
  return {partial ? SequenceMatch::Partial : SequenceMatch::NoMatch, nullptr};
}

DecodedKey DecodeKey(std::span<const unsigned char> bytes, bool inputPaused) {
  if (bytes.empty()) return NeedMoreBytes();
  if (bytes[0] != Esc) return SingleByte(bytes[0]);

  // Nothing more is coming: an unfinished sequence was the Esc key and what
  // followed it.
  const DecodedKey escapeKey = SingleByte(Esc);
  auto unfinished = [&] { return inputPaused ? escapeKey : NeedMoreBytes(); };

  SequenceLookup found = LookUpKeySequence(bytes);
  if (found.match == SequenceMatch::Complete) {
    return FromSequence(*found.sequence, found.sequence->length, 0);
  }
  if (found.match == SequenceMatch::Partial) return unfinished();

  // rxvt sends Alt with a function key as ESC and then the key's sequence.
  if (bytes.size() >= 2 && bytes[1] == Esc) {
    SequenceLookup inner = LookUpKeySequence(bytes.subspan(1));
    if (inner.match == SequenceMatch::Complete) {
      return FromSequence(*inner.sequence, 1 + inner.sequence->length, AltModifier);
    }
    if (inner.match == SequenceMatch::Partial) return unfinished();
    return escapeKey;
  }

  Extent extent = SequenceExtent(bytes);
  if (extent.match == SequenceMatch::Complete) return UnknownKey(extent.length);
  if (extent.match == SequenceMatch::Partial) return unfinished();
  // ESC and an ordinary byte: the Esc key, then that byte's own key.
  return escapeKey;
}
