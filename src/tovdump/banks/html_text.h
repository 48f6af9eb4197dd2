// SPDX-License-Identifier: MIT
// The text of an HTML fragment, as Moodle XML, GIFT's [html] and Open Trivia
// DB give their questions and answers, read as an HTML parser reads it: tags
// dropped, every character reference decoded (HTML's whole table of names,
// and the numeric ones), line breaks and runs of blanks made one blank, none
// at either end. What the words alone cannot carry is kept in the findings:
// an image or other media left out, a reference that names nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What reading the texts of one question found beside their words.
struct TextFindings {
  std::vector<std::string_view> media;  // "an image", "a sound"...: each kind left out, once
  // Why the first reference that stays unresolved does ("&chips; names no
  // character"), or empty.
  std::string unresolved;
};

std::string HtmlAsText(std::string_view html, TextFindings& found);
// `text` with every run of white space made one blank, none at either end.
std::string CollapsedBlanks(std::string_view text);
// Notes that `kind` of media ("an image") was left out, once for a question.
void NoteMedia(std::string_view kind, TextFindings& found);
