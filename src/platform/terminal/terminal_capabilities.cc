// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_capabilities.h"

#include <dlfcn.h>

#include <string>
#include <string_view>

// Last: term.h defines a macro for every capability name (lines, columns ...).
#include <term.h>

namespace {

// libtinfo is opened only here, when a run with a controlling terminal looks
// its entry up: a run without one (a benchmark's, a service's, a job of cron)
// never does, and linked, the library's load and its own immediately bound
// calls into the C library were two fifths of the instructions of a short
// run. ABI 6, the one the package depends on.
constexpr const char* TerminalLibraryName = "libtinfo.so.6";

// The library's few functions, and its current terminal (cur_term, which
// setupterm sets), found in it by name; closed however the look-up ends.
// Closed, it stays loaded all the same (RTLD_NODELETE): the library keeps
// some of what it allocates for a look-up in variables of its own, which
// unloading it would turn into lost memory; a second look-up finds it loaded.
class TerminalLibrary {
 public:
  TerminalLibrary()
      : handle_(::dlopen(TerminalLibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
    if (handle_ == nullptr) return;
    setupterm_ = reinterpret_cast<SetUpTerm>(::dlsym(handle_, "setupterm"));
    tiparm_ = reinterpret_cast<Tiparm>(::dlsym(handle_, "tiparm"));
    delCurterm_ = reinterpret_cast<DelCurterm>(::dlsym(handle_, "del_curterm"));
    curTerm_ = static_cast<TERMINAL**>(::dlsym(handle_, "cur_term"));
  }
  ~TerminalLibrary() {
    if (handle_ != nullptr) ::dlclose(handle_);
  }
  TerminalLibrary(const TerminalLibrary&) = delete;
  TerminalLibrary& operator=(const TerminalLibrary&) = delete;

  bool Complete() const {
    return setupterm_ != nullptr && tiparm_ != nullptr && delCurterm_ != nullptr &&
           curTerm_ != nullptr;
  }

  // setupterm: 1 in `found` when the entry was found, 0 when the name is
  // unknown, -1 when there is no database; with a place for that result it
  // reports nothing itself. The entry comes back as the current terminal.
  TERMINAL* SetUp(const char* name, int fd) const {
    int found = 0;
    if (setupterm_(name, fd, &found) != 0 || found != 1) return nullptr;
    return *curTerm_;
  }
  const char* Format(const char* capability, int row, int column) const {
    return tiparm_(capability, row, column);
  }
  void Free(TERMINAL* entry) const { delCurterm_(entry); }

 private:
  using SetUpTerm = int (*)(const char*, int, int*);
  using Tiparm = char* (*)(const char*, ...);
  using DelCurterm = int (*)(TERMINAL*);

  void* handle_;
  SetUpTerm setupterm_ = nullptr;
  Tiparm tiparm_ = nullptr;
  DelCurterm delCurterm_ = nullptr;
  TERMINAL** curTerm_ = nullptr;
};

// The terminal the library has set up, freed however the look-up ends.
class LoadedEntry {
 public:
  LoadedEntry(const TerminalLibrary& library, TERMINAL* entry) : library_(library), entry_(entry) {}
  ~LoadedEntry() { library_.Free(entry_); }
  LoadedEntry(const LoadedEntry&) = delete;
  LoadedEntry& operator=(const LoadedEntry&) = delete;

 private:
  const TerminalLibrary& library_;
  TERMINAL* entry_;
};

// Without its library the terminal is looked up as where there is no
// database at all (its type's family decides how it is drawn); why, in the
// loader's words.
std::string MissingLibraryReason() {
  const char* why = ::dlerror();
  return why != nullptr ? why : TerminalLibraryName;
}

// A string capability the entry does not have comes back null, a name that is
// not a string capability as (char*)-1.
bool Present(const char* capability) {
  return capability != nullptr &&
         capability != reinterpret_cast<const char*>(-1);  // NOLINT(performance-no-int-to-ptr)
}

// Whether cup, asked for row 5 and column 10 (counted from 0: 4 and 9), gives
// ECMA-48's CUP. Padding ("$<5>", for the VT100's delay) is not sent to a
// terminal and is left out of the comparison.
bool PlacesTheEcma48Way(const TerminalLibrary& library, const char* cup) {
  const char* formatted = library.Format(cup, 4, 9);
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

// term.h's capability names read the library's current terminal through its
// variable cur_term; here they read the entry at hand, found by name in the
// library opened above.
#undef CUR
#define CUR entryFields.

TerminalCapabilities LookUpTerminal(const char* name, int fd, std::string* unreadable) {
  TerminalCapabilities capabilities;
  if (name == nullptr || name[0] == '\0') return capabilities;
  TerminalLibrary library;
  if (!library.Complete()) {
    if (unreadable != nullptr) *unreadable = MissingLibraryReason();
    return capabilities;
  }
  TERMINAL* found = library.SetUp(name, fd);
  if (found == nullptr) return capabilities;
  LoadedEntry entry(library, found);
  // The entry's description, which term.h's own CUR reads.
  const TERMTYPE& entryFields = found->type;
  capabilities.described = true;
  // By the header's fields rather than tigetstr and tigetnum, which look the
  // name up in the table of every capability: a twentieth of a millisecond of
  // each start on a terminal.
  const char* cup = cursor_address;
  if (Present(cup)) {
    capabilities.cursor =
        PlacesTheEcma48Way(library, cup) ? CursorPlacement::Ecma48 : CursorPlacement::Other;
  }
  int colours = max_colors;
  capabilities.colours = colours > 0 ? colours : 0;
  return capabilities;
}
