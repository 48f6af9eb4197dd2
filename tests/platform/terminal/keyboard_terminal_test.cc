// SPDX-License-Identifier: MIT
#include "platform/terminal/keyboard_terminal.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Modes as a user might have them: cooked input with echo, flow control,
// CR-to-NL, output processing, and characters of the user's own choosing.
termios UserModes() {
  termios modes{};
  modes.c_iflag = ICRNL | IXON | IXANY | IMAXBEL | IUTF8 | BRKINT | INPCK;
  modes.c_oflag = OPOST | ONLCR;
  modes.c_cflag = CS8 | CREAD | HUPCL;
  modes.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | IEXTEN;
  for (int i = 0; i < NCCS; ++i) modes.c_cc[i] = static_cast<cc_t>(i + 1);
  modes.c_cc[VINTR] = 0x14;  // the user's own break key
  return modes;
}

TEST(KeyboardTerminalTest, RawInputTurnsOffEchoEditingSignalsAndInputTranslation) {
  termios raw = RawInputModes(UserModes());
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (ICRNL | INLCR | IGNCR | IXON | BRKINT | ISTRIP | PARMRK), 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

// Output, the line's settings and the other characters stay as the user had
// them: the screen is drawn on the user's terminal as it is.
TEST(KeyboardTerminalTest, RawInputLeavesEverythingElseAsItWas) {
  termios user = UserModes();
  termios raw = RawInputModes(user);
  EXPECT_EQ(raw.c_oflag, user.c_oflag);
  EXPECT_EQ(raw.c_cflag, user.c_cflag);
  EXPECT_EQ(raw.c_iflag & (IXANY | IMAXBEL | IUTF8 | INPCK),
            user.c_iflag & (IXANY | IMAXBEL | IUTF8 | INPCK));
  EXPECT_EQ(raw.c_lflag & (ECHOE | ECHOK | ECHOCTL | ECHOKE),
            user.c_lflag & (ECHOE | ECHOK | ECHOCTL | ECHOKE));
  for (int i = 0; i < NCCS; ++i) {
    if (i == VMIN || i == VTIME) continue;
    EXPECT_EQ(raw.c_cc[i], user.c_cc[i]) << "character " << i;
  }
}

}  // namespace
