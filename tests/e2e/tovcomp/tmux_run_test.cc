// SPDX-License-Identifier: MIT
// The program in a real multiplexer, driven as a user would drive it: tmux
// sends the keys, its pane is read back, and the shell around the program
// records the terminal's modes before and after the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/run_command.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;

class TmuxRun {
 public:
  explicit TmuxRun(const ScratchFolder& folder)
      : folder_(folder), socket_("tovcomp-test-" + std::to_string(::getpid())) {}
  ~TmuxRun() { Tmux({"kill-server"}); }

  // Starts the program in an 80x25 pane from a shell that saves the modes.
  // The modes after the run appear under their name only once written whole.
  bool Start() {
    std::string script = "cd '" + folder_.Path() + "' && stty -a > modes.before; '" +
                         TovcompBinary() +
                         "'; echo $? > status; stty -a > modes.part; mv modes.part modes.after; "
                         "sleep 60";
    return Tmux({"new-session", "-d", "-x", "80", "-y", "25", "sh", "-c", script}).status == 0;
  }
  void Keys(const std::string& keys) { Tmux({"send-keys", keys}); }
  std::string Row(int row) {
    std::string pane = Tmux({"capture-pane", "-p"}).output;
    std::size_t at = 0;
    for (int r = 1; r < row && at != std::string::npos; ++r) at = pane.find('\n', at) + 1;
    return at == std::string::npos ? "" : pane.substr(at, pane.find('\n', at) - at);
  }
  // Waits until `row` holds `text`, for a few seconds at most.
  bool WaitForRow(int row, const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Row(row).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  bool WaitForEnd() {
    for (int i = 0; i < 100; ++i) {
      if (folder_.Exists("modes.after")) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

 private:
  CommandResult Tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
    return RunCommand(args, "/");
  }
  const ScratchFolder& folder_;
  std::string socket_;
};

bool TmuxAvailable() {
  if (RunCommand({"tmux", "-V"}, "/").status == 0) return true;
  if (RunningOnCi()) ADD_FAILURE() << "CI installs tmux; it must be there";
  return false;
}

TEST(TmuxRun, ShiftF10EndsTheErrorScreenAndTheModesComeBack) {
  if (!TmuxAvailable()) GTEST_SKIP() << "needs tmux";
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n");
  TmuxRun tmux(folder);
  ASSERT_TRUE(tmux.Start());
  ASSERT_TRUE(tmux.WaitForRow(17, "the text file and make the necessary corrections."));
  EXPECT_EQ(tmux.Row(15), "          You have 8 lines in all which is +1 too many.  The correct");
  tmux.Keys("S-F10");
  ASSERT_TRUE(tmux.WaitForEnd());
  EXPECT_EQ(folder.Read("status"), "0\n");
  EXPECT_EQ(folder.Read("modes.after"), folder.Read("modes.before"));
  EXPECT_EQ(tmux.Row(9), "                               Counting Lines : 8") << "the text stays";
}

TEST(TmuxRun, ThePromptIgnoresF10AndEndsOnAnotherKey) {
  if (!TmuxAvailable()) GTEST_SKIP() << "needs tmux";
  ScratchFolder folder;  // no BASEBALL.TXT
  TmuxRun tmux(folder);
  ASSERT_TRUE(tmux.Start());
  ASSERT_TRUE(tmux.WaitForRow(9, "Press any key to return to system"));
  EXPECT_EQ(tmux.Row(7).rfind("File not found in module TOVCOMP  at address ", 0), 0u);
  tmux.Keys("F10");
  tmux.Keys("C-F10");
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(folder.Exists("status")) << "F10 does not end the wait";
  tmux.Keys("C-c");
  ASSERT_TRUE(tmux.WaitForEnd());
  EXPECT_EQ(folder.Read("status"), "255\n");
  EXPECT_EQ(folder.Read("modes.after"), folder.Read("modes.before"));
}

}  // namespace
