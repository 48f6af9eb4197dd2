// SPDX-License-Identifier: MIT
// Key decoding: the bytes a terminal sends for a key press, turned into the
// key a PC keyboard read gives (one character byte, or 0 and a scan code).
//
// Terminals send function and cursor keys as escape sequences, which differ
// from terminal to terminal and with Shift, Ctrl and Alt. They are listed in
// one table of byte sequences; a sequence may arrive split across reads, and
// a lone ESC differs from the start of a sequence only by the pause after it,
// which the caller measures and reports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/terminal/key_queue.h"

// Modifier bits as xterm counts them in its key reports (the report's
// parameter minus one).
inline constexpr std::uint8_t ShiftModifier = 1;
inline constexpr std::uint8_t AltModifier = 2;
inline constexpr std::uint8_t CtrlModifier = 4;
inline constexpr std::uint8_t MetaModifier = 8;

// A key of the PC keyboard that has no character code, with its scan codes
// alone and with Shift, Ctrl or Alt held.
struct PcKey {
  const char* name;
  std::uint8_t alone, withShift, withCtrl, withAlt;
};

// One entry of the table: the exact bytes of one key press.
struct KeySequence {
  std::array<unsigned char, 12> bytes;
  std::uint8_t length;
  std::uint8_t key;        // index into PcKeys()
  std::uint8_t modifiers;  // the bits above
};

// The PC keys that terminals can report, indexed by KeySequence::key.
std::span<const PcKey> PcKeys();
// Every byte sequence that is known as a key press.
std::span<const KeySequence> KeySequences();
// The index of F10 in PcKeys(): the abort key.
std::uint8_t AbortKeyIndex();

enum class SequenceMatch {
  Complete,  // a table entry stands at the start of the bytes
  Partial,   // the bytes are the beginning of at least one entry
  NoMatch,   // no entry starts like the bytes
};

struct SequenceLookup {
  SequenceMatch match;
  const KeySequence* sequence;  // the entry when Complete, else nullptr
};

// Matches the start of `bytes` against the table. Pure.
SequenceLookup LookUpKeySequence(std::span<const unsigned char> bytes);

struct DecodedKey {
  std::size_t length = 0;  // bytes taken from the front; 0: wait for more bytes
  KeyPress key{};
  bool abortKey = false;  // F10, whatever the modifiers
};

// Decodes the first key in `bytes`. `inputPaused` says that no byte has
// followed the last one for a while, so an unfinished sequence is not coming
// and its ESC stands for the Esc key. Pure.
DecodedKey DecodeKey(std::span<const unsigned char> bytes, bool inputPaused);
