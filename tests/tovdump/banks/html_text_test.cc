// SPDX-License-Identifier: MIT
// The text of the HTML that Moodle XML and Open Trivia DB give their
// questions in: tags dropped, entities decoded, blanks made one.
#include "tovdump/banks/html_text.h"

#include <gtest/gtest.h>

namespace {

struct HtmlCase {
  const char* html;
  const char* text;
};

const HtmlCase kCases[] = {
    // Open Trivia DB's entities, named and numeric, decimal and hexadecimal.
    {"&quot;Who&#039;s on first?&quot;", "\"Who's on first?\""},
    {"Montr&eacute;al &amp; Qu&#xE9;bec &lt;3", "Montréal & Québec <3"},
    // An entity this does not know, and an ampersand alone, stay as written.
    {"Fish &chips; A & B &#0; &#xD800;", "Fish &chips; A & B &#0; &#xD800;"},
    // A no-break space is a blank; runs of blanks and line breaks are one.
    {"  Hank&nbsp;Aaron \r\n\t hit ", "Hank Aaron hit"},
    // Block tags and <br> part words; inline tags stay within them.
    {"<p>Who hit</p><p>755?</p>", "Who hit 755?"},
    {"home runs<br>before<br/>2007", "home runs before 2007"},
    {"H<sub>2</sub>O and <b>bold</B>ly <span style=\"x\">so</span>", "H2O and boldly so"},
    // A '<' that starts no tag is text.
    {"3 < 4 and 5 <= 6", "3 < 4 and 5 <= 6"},
    {"<!-- a comment -->Q<img src=\"@@PLUGINFILE@@/a.png\" alt=\"\">", "Q"},
};

TEST(HtmlAsText, DropsTagsDecodesEntitiesAndMakesBlanksOne) {
  for (const HtmlCase& c : kCases) {
    EXPECT_EQ(HtmlAsText(c.html), c.text) << c.html;
  }
}

}  // namespace
