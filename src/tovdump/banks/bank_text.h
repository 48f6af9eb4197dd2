// SPDX-License-Identifier: MIT
// A text of a bank read by the format its platform says it is in: plain
// text as it is (its blanks made one), HTML as an HTML parser reads it,
// markdown as markdown reads.
#pragma once

#include <string>
#include <string_view>

#include "tovdump/banks/html_text.h"

enum class BankTextFormat { Plain, Html, Markdown };

std::string BankTextAsText(std::string_view text, BankTextFormat format, TextFindings& found);
