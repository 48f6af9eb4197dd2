// SPDX-License-Identifier: MIT
#include "support/vterm_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/base/code_page_437.h"
#include "support/run_command.h"

namespace {

using Clock = std::chrono::steady_clock;

// Decodes well-formed UTF-8 (test texts are written by the tests themselves).
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out += c;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns) : rows_(rows), columns_(columns) {
  vt_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &VtermScreen::OnOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  callbacks_.settermprop = &VtermScreen::OnSetTermProp;
  callbacks_.bell = &VtermScreen::OnBell;
  callbacks_.sb_pushline = &VtermScreen::OnPushLine;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  // Without this an alternate-screen switch would be silently ignored.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() {
  if (child_ > 0 && exitStatus_ == -1) {
    ::kill(child_, SIGKILL);
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (master_ >= 0) ::close(master_);
  vterm_free(vt_);
}

std::vector<std::string> VtermScreen::Environment(const std::vector<std::string>& settings) {
  std::vector<std::string> env;
  for (const char* name : {"PATH", "HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = ::getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  for (const std::string& setting : settings) {
    std::string name = setting.substr(0, setting.find('='));
    std::erase_if(env, [&](const std::string& e) { return e.substr(0, e.find('=')) == name; });
    env.push_back(setting);
  }
  return env;
}

void VtermScreen::Spawn(const std::string& folder, const std::vector<std::string>& environment,
                        const std::string& program, const std::vector<std::string>& arguments) {
  if (child_ > 0) throw std::logic_error("VtermScreen runs one program");
  // Everything the child needs is built before the fork: after it, only
  // async-signal-safe calls are allowed in a threaded process.
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(argStore.size() + 1);
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = environment;
  std::vector<char*> envp;
  envp.reserve(envStore.size() + 1);
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  pid_t pid = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  child_ = pid;
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  // Neither side of the test may wait on the terminal without a deadline: a
  // write of keys that nobody reads any more would never return.
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

bool VtermScreen::ReadOnce() {
  char buffer[65536];
  ssize_t got = ::read(master_, buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (got <= 0) {  // EIO once the program and all its children have gone
    closed_ = true;
    return false;
  }
  output_.append(buffer, static_cast<std::size_t>(got));
  vterm_input_write(vt_, buffer, static_cast<std::size_t>(got));
  return true;
}

bool VtermScreen::ProgramEnded() {
  if (exitStatus_ != -1 || child_ <= 0) return true;
  siginfo_t info{};
  // WNOWAIT: the status stays for WaitForExit to collect.
  return ::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == child_;
}

bool VtermScreen::Deliver(Milliseconds wait) {
  auto deadline = Clock::now() + wait;
  while (!toSend_.empty()) {
    // Keys for a program that has ended are lost, as they would be at a
    // terminal; the buffer behind them is then never drained.
    if (closed_ || master_ < 0 || ProgramEnded()) break;
    auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    // What the program writes meanwhile is taken, or it could stop writing
    // and never read its input again.
    pollfd p{master_, POLLIN | POLLOUT, 0};
    int ready = ::poll(&p, 1, static_cast<int>(std::clamp<long long>(left, 0, 50)));
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0 && (p.revents & POLLIN)) ReadOnce();
    if (ready > 0 && (p.revents & POLLOUT)) {
      ssize_t put = ::write(master_, toSend_.data(), toSend_.size());
      if (put < 0 && errno != EINTR && errno != EAGAIN) break;
      if (put > 0) toSend_.erase(0, static_cast<std::size_t>(put));
    }
    if (left <= 0) break;  // a wait of 0 still makes its one attempt
  }
  bool delivered = toSend_.empty();
  toSend_.clear();
  vterm_screen_flush_damage(screen_);
  return delivered;
}

bool VtermScreen::Pump(Milliseconds wait) {
  if (closed_ || master_ < 0) return false;
  auto deadline = Clock::now() + wait;
  bool gotAny = false;
  for (;;) {
    auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    // Once something arrived, only take what is already there.
    int timeout = gotAny ? 0 : static_cast<int>(left < 0 ? 0 : left);
    pollfd p{master_, POLLIN, 0};
    int ready = ::poll(&p, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    if (!ReadOnce()) break;
    gotAny = true;
  }
  // Answers the emulator gave to what it read (a cursor position report)
  // go out now, as far as they fit without a wait.
  if (!toSend_.empty()) Deliver(Milliseconds{0});
  vterm_screen_flush_damage(screen_);
  for (std::string_view alt : {"\x1b[?1049h", "\x1b[?1047h", "\x1b[?47h"}) {
    if (output_.find(alt) != std::string::npos) altScreenSeen_ = true;
  }
  return !closed_;
}

bool VtermScreen::WaitForText(int row, std::string_view text, int column, Milliseconds wait) {
  std::u32string needle = DecodeUtf8(text);
  auto deadline = Clock::now() + wait;
  for (;;) {
    std::u32string line;
    for (int c = 1; c <= columns_; ++c) {
      char32_t ch = Cell(row, c).character;
      line += ch == 0 ? U' ' : ch;
    }
    if (column > 0) {
      if (line.compare(static_cast<std::size_t>(column - 1), needle.size(), needle) == 0)
        return true;
    } else if (line.find(needle) != std::u32string::npos) {
      return true;
    }
    // Once the terminal has closed nothing more can arrive.
    if (closed_ || Clock::now() >= deadline) return false;
    Pump(Milliseconds{50});
  }
}

void VtermScreen::Settle(Milliseconds quiet, Milliseconds wait) {
  auto deadline = Clock::now() + wait;
  while (Clock::now() < deadline) {
    std::size_t before = output_.size();
    if (!Pump(quiet)) return;
    if (output_.size() == before) return;
  }
}

bool VtermScreen::Send(std::string_view bytes, Milliseconds wait) {
  toSend_.append(bytes);
  return Deliver(wait);
}

bool VtermScreen::SendKey(int key, int modifiers, Milliseconds wait) {
  // The encoded bytes arrive through OnOutput, which queues them.
  vterm_keyboard_key(vt_, static_cast<VTermKey>(key), static_cast<VTermModifier>(modifiers));
  return Deliver(wait);
}

void VtermScreen::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

VtermCell VtermScreen::Cell(int row, int column) const {
  VtermCell out;
  VTermScreenCell cell{};
  VTermPos pos{row - 1, column - 1};
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return out;
  if (vterm_screen_get_cell(screen_, pos, &cell) == 0) return out;
  out.character = cell.chars[0];
  out.blink = cell.attrs.blink != 0;
  out.bold = cell.attrs.bold != 0;
  out.reverse = cell.attrs.reverse != 0;
  out.foregroundDefault = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
  if (!out.foregroundDefault) {
    if (VTERM_COLOR_IS_INDEXED(&cell.fg)) {
      out.foregroundIndexed = true;
      out.foregroundIndex = cell.fg.indexed.idx;
    } else if (VTERM_COLOR_IS_RGB(&cell.fg)) {
      out.foregroundRgb = true;
      out.red = cell.fg.rgb.red;
      out.green = cell.fg.rgb.green;
      out.blue = cell.fg.rgb.blue;
    }
  }
  out.backgroundDefault = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
  if (!out.backgroundDefault && VTERM_COLOR_IS_INDEXED(&cell.bg)) {
    out.backgroundIndex = cell.bg.indexed.idx;
  }
  return out;
}

std::string VtermScreen::RowText(int row) const {
  std::string out;
  for (int c = 1; c <= columns_; ++c) {
    char32_t ch = Cell(row, c).character;
    AppendUtf8(out, ch == 0 ? U' ' : ch);
  }
  return out;
}

std::string VtermScreen::ScreenText() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) {
    std::string line = RowText(r);
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

int VtermScreen::CursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int VtermScreen::CursorColumn() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

termios VtermScreen::TerminalModes() const {
  termios modes{};
  ::tcgetattr(master_, &modes);
  return modes;
}

int VtermScreen::WaitForExit(Milliseconds wait) {
  if (exitStatus_ != -1) return exitStatus_;
  auto deadline = Clock::now() + wait;
  while (Clock::now() < deadline) {
    // Once the terminal has closed, the program is about to be reaped.
    if (!Pump(Milliseconds{20})) ::usleep(1000);
    int status = 0;
    pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == child_) {
      exitStatus_ = status;
      // What the program wrote before it ended is still in the terminal.
      auto drainUntil = Clock::now() + Milliseconds{2000};
      while (Pump(Milliseconds{50}) && Clock::now() < drainUntil) {
      }
      return exitStatus_;
    }
  }
  ::kill(child_, SIGKILL);
  int status = 0;
  ::waitpid(child_, &status, 0);
  exitStatus_ = status;
  return -1;
}

int VtermScreen::OnSetTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* self = static_cast<VtermScreen*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean != 0;
  if (prop == VTERM_PROP_ALTSCREEN && value->boolean != 0) self->altScreenSeen_ = true;
  return 1;
}

int VtermScreen::OnBell(void* user) {
  ++static_cast<VtermScreen*>(user)->bells_;
  return 1;
}

int VtermScreen::OnPushLine(int, const VTermScreenCell*, void* user) {
  ++static_cast<VtermScreen*>(user)->scrolledOff_;
  return 1;
}

void VtermScreen::OnOutput(const char* bytes, std::size_t length, void* user) {
  // Called from inside libvterm: the bytes wait for Deliver, which may read
  // the terminal and so feed libvterm again.
  static_cast<VtermScreen*>(user)->toSend_.append(bytes, length);
}

bool PseudoTerminalsAvailable() {
  int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool PseudoTerminalsUsable() {
  if (PseudoTerminalsAvailable()) return true;
  if (RunningOnCi()) ADD_FAILURE() << "pseudo-terminals are not available under CI";
  return false;
}
