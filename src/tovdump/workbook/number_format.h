// SPDX-License-Identifier: MIT
// The number formats of an Office Open XML workbook, as far as the import
// needs them: General and Text show a number as General does; every other
// format (a date, a percentage, money, a fixed count of decimals) shows it
// in a way of its own, which the import does not reproduce.
#pragma once

#include <optional>
#include <string_view>

#include "tovdump/workbook/unreadable_cell.h"

// Nothing for General or Text, else the kind of format, from the format's
// number and, for a format the workbook defines, its code.
std::optional<UnreadableCell> NumberFormatKind(int id, std::optional<std::string_view> code);
