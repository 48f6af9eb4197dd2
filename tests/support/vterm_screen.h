// SPDX-License-Identifier: MIT
// A real terminal for end-to-end tests: runs the built program on a
// pseudo-terminal and feeds everything it writes into libvterm, so a test can
// read the screen back cell by cell (character, colour, blink), with the cursor
// and its visibility, send keys, and collect the exit status.
//
// Rows and columns count from 1, as on the program's own screen.
//
//   VtermScreen term;                                  // 80x25
//   term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm"}));
//   ASSERT_TRUE(term.WaitForText(9, "Counting Lines :"));
//   term.Send("x");
//   int status = term.WaitForExit();                  // a waitpid status
//   EXPECT_EQ(WEXITSTATUS(status), 0);
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One cell of the emulated screen as the test sees it.
struct VtermCell {
  char32_t character = 0;  // 0 for a cell nothing was written to
  bool foregroundDefault = true;
  bool foregroundIndexed = false;
  int foregroundIndex = -1;  // palette index when indexed (SGR 91 gives 9, 97 gives 15)
  bool foregroundRgb = false;
  std::uint8_t red = 0, green = 0, blue = 0;  // when foregroundRgb
  bool backgroundDefault = true;
  int backgroundIndex = -1;
  bool blink = false;
  bool bold = false;
  bool reverse = false;
};

class VtermScreen {
 public:
  using Milliseconds = std::chrono::milliseconds;
  static constexpr Milliseconds DefaultWait{10000};

  explicit VtermScreen(int rows = 25, int columns = 80);
  ~VtermScreen();  // kills and reaps a child still running
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  // A child environment: PATH, HOME and the sanitizer options of this process,
  // then `settings` ("NAME=value"; a later one replaces an earlier one).
  static std::vector<std::string> Environment(const std::vector<std::string>& settings);

  // Starts `program` (the built tovcomp by default) on a new pseudo-terminal of
  // the screen's size, in `folder`, with exactly `environment`.
  void Spawn(const std::string& folder, const std::vector<std::string>& environment,
             const std::string& program = TOVCOMP_BINARY,
             const std::vector<std::string>& arguments = {});

  // Feeds whatever the program has written within `wait` into the emulator.
  // Returns false once the terminal has closed (the program has exited).
  bool Pump(Milliseconds wait = Milliseconds{0});
  // Pumps until `text` stands at `row` (at `column`, or anywhere in the row when
  // column is 0), or the wait runs out. True when it appeared.
  bool WaitForText(int row, std::string_view text, int column = 0, Milliseconds wait = DefaultWait);
  // Pumps until nothing new arrives for `quiet`, at most `wait` in all.
  void Settle(Milliseconds quiet = Milliseconds{200}, Milliseconds wait = DefaultWait);

  // Bytes typed at the terminal, as a user would. Waits at most `wait` for the
  // terminal to take them, reading what the program writes meanwhile; false
  // when they were not all taken: the program has ended, or never read them.
  bool Send(std::string_view bytes, Milliseconds wait = DefaultWait);
  // A key as libvterm's keyboard encodes it: a VTermKey or VTERM_KEY_FUNCTION(n),
  // with VTERM_MOD_* bits (plain ints, so no casts are needed at the caller).
  bool SendKey(int key, int modifiers = VTERM_MOD_NONE, Milliseconds wait = DefaultWait);
  // Changes the terminal's size, which signals the program (SIGWINCH).
  void Resize(int rows, int columns);

  VtermCell Cell(int row, int column) const;
  // The row's characters as UTF-8, empty cells as blanks, trailing blanks kept.
  std::string RowText(int row) const;
  // The whole screen, one line per row, trailing blanks removed (for messages).
  std::string ScreenText() const;
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return cursorVisible_; }
  bool AltScreenUsed() const { return altScreenSeen_; }
  // Lines that scrolled off the top of the emulated screen.
  int LinesScrolledOff() const { return scrolledOff_; }
  int Bells() const { return bells_; }
  // Every byte the program wrote to the terminal, in order.
  const std::string& Output() const { return output_; }

  // The terminal's modes as the program left them (or found them).
  termios TerminalModes() const;
  int MasterFd() const { return master_; }
  pid_t Pid() const { return child_; }

  // Pumps until the program exits; returns its waitpid status. On timeout the
  // program is killed and -1 returned.
  int WaitForExit(Milliseconds wait = DefaultWait);

 private:
  static int OnSetTermProp(VTermProp prop, VTermValue* value, void* user);
  static int OnBell(void* user);
  static int OnPushLine(int columns, const VTermScreenCell* cells, void* user);
  static void OnOutput(const char* bytes, std::size_t length, void* user);
  // One read of what the program wrote, fed into the emulator; false when
  // nothing was there or the terminal has closed.
  bool ReadOnce();
  // Whether the program has ended, without collecting its status.
  bool ProgramEnded();
  // Writes toSend_ to the terminal within `wait`; what is left is dropped.
  bool Deliver(Milliseconds wait);

  int rows_;
  int columns_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  int master_ = -1;
  pid_t child_ = -1;
  bool closed_ = false;
  int exitStatus_ = -1;
  bool cursorVisible_ = true;
  bool altScreenSeen_ = false;
  int scrolledOff_ = 0;
  int bells_ = 0;
  std::string output_;
  std::string toSend_;  // bytes typed, or answered by the emulator, not yet taken
};

// True when this process may create pseudo-terminals.
bool PseudoTerminalsAvailable();
// For a test's first line: true when pseudo-terminals can be used; otherwise
// records a failure under CI=true and returns false, so the caller skips:
//   if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
bool PseudoTerminalsUsable();
