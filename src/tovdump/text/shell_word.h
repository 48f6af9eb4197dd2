// SPDX-License-Identifier: MIT
// A file name as a command tovdump suggests writes it, so that the command
// works when pasted into a POSIX shell and puts no control byte on the
// terminal it is shown on:
//
//   BANK.XLSX             a name of letters, digits and ._/-+,:@%= as it is
//   'my bank.xlsx'        any other printable name in single quotes
//   $'bank\e[2J.xlsx'     a name with a control character, or bytes that are
//                         not UTF-8, in the ANSI-C quotes of bash, zsh and
//                         ksh, each such byte written out
#pragma once

#include <string>
#include <string_view>

// `name` as one word of a shell command.
std::string ShellWord(std::string_view name);
