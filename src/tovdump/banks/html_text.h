// SPDX-License-Identifier: MIT
// The text of an HTML fragment, as Moodle XML and Open Trivia DB give their
// questions and answers: tags dropped, entities decoded (a small table of
// named ones and every numeric one), line breaks and runs of blanks made one
// blank, none at either end.
#pragma once

#include <string>
#include <string_view>

std::string HtmlAsText(std::string_view html);
// `text` with every run of white space made one blank, none at either end.
std::string CollapsedBlanks(std::string_view text);
