// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_capabilities.h"

#include <string>
#include <string_view>

// Last: term.h defines a macro for every capability name (lines, columns ...).
#include <term.h>

namespace {

// The terminal the library has set up, freed however the look-up ends.
class LoadedEntry {
 public:
  explicit LoadedEntry(TERMINAL* entry) : entry_(entry) {}
  ~LoadedEntry() { del_curterm(entry_); }
  LoadedEntry(const LoadedEntry&) = delete;
  LoadedEntry& operator=(const LoadedEntry&) = delete;

 private:
  TERMINAL* entry_;
};

// A string capability the entry does not have comes back null, a name that is
// not a string capability as (char*)-1.
bool Present(const char* capability) {
  return capability != nullptr &&
         capability != reinterpret_cast<const char*>(-1);  // NOLINT(performance-no-int-to-ptr)
}

// Whether cup, asked for row 5 and column 10 (counted from 0: 4 and 9), gives
// ECMA-48's CUP. Padding ("$<5>", for the VT100's delay) is not sent to a
// terminal and is left out of the comparison.
bool PlacesTheEcma48Way(const char* cup) {
  const char* formatted = tiparm(cup, 4, 9);
  if (formatted == nullptr) return false;
  std::string_view placed = formatted;
  std::string bytes;
  while (!placed.empty()) {
    if (placed.starts_with("$<")) {
      std::size_t end = placed.find('>');
      if (end == std::string_view::npos) break;
      placed.remove_prefix(end + 1);
      continue;
    }
    bytes += placed.front();
    placed.remove_prefix(1);
  }
  // CSI as ESC [ or as the one byte 0x9B (octal 233).
  return bytes == "\x1b[5;10H" || bytes == "\2335;10H";
}

}  // namespace

TerminalCapabilities LookUpTerminal(const char* name, int fd) {
  TerminalCapabilities capabilities;
  if (name == nullptr || name[0] == '\0') return capabilities;
  // With a place for the result, setupterm reports nothing itself: 1 when the
  // entry was found, 0 when the name is unknown, -1 when there is no database.
  int found = 0;
  if (setupterm(name, fd, &found) != 0 || found != 1 || cur_term == nullptr) {
    return capabilities;
  }
  LoadedEntry entry(cur_term);
  capabilities.described = true;
  // By the header's fields rather than tigetstr and tigetnum, which look the
  // name up in the table of every capability: a twentieth of a millisecond of
  // each start on a terminal.
  const char* cup = cursor_address;
  if (Present(cup)) {
    capabilities.cursor =
        PlacesTheEcma48Way(cup) ? CursorPlacement::Ecma48 : CursorPlacement::Other;
  }
  int colours = max_colors;
  capabilities.colours = colours > 0 ? colours : 0;
  return capabilities;
}
