// SPDX-License-Identifier: MIT
// The text of a markdown one, as Moodle XML's format="markdown" and GIFT's
// [markdown] write a question or an answer: read by libcmark as markdown
// reads, its emphasis, code and link marks giving their words, its raw HTML
// read as HTML, an image noted in the findings and its words left out.
#pragma once

#include <string>
#include <string_view>

#include "tovdump/banks/html_text.h"

std::string MarkdownAsText(std::string_view markdown, TextFindings& found);
