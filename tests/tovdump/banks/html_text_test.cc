// SPDX-License-Identifier: MIT
// The text of the HTML that Moodle XML, GIFT's [html] and Open Trivia DB give
// their questions in, as an HTML parser reads it: tags dropped, every
// reference decoded, blanks made one; media and references that name
// nothing kept in the findings.
#include "tovdump/banks/html_text.h"

#include <gtest/gtest.h>

#include "tovdump/banks/html_entities.h"

namespace {

struct HtmlCase {
  const char* html;
  const char* text;  // then " [media]" for each kind left out, " [?why]" for a reference
};

const HtmlCase Cases[] = {
    // Open Trivia DB's entities, named and numeric, decimal and hexadecimal.
    {"&quot;Who&#039;s on first?&quot;", "\"Who's on first?\""},
    {"Montr&eacute;al &amp; Qu&#xE9;bec &lt;3", "Montréal & Québec <3"},
    // A capital X is a hexadecimal reference too.
    {"It&#X27;s &#X2014; &#x2019;", "It's \u2014 \u2019"},
    // The right quote is the right one, the left one the left.
    {"&lsquo;a&rsquo; &ldquo;b&rdquo;", "\u2018a\u2019 \u201Cb\u201D"},
    // Names from the whole table, as the Open Trivia DB dump and a Portuguese
    // Moodle export hold them.
    {"&Delta;r Jo&atilde;o &Oacute;rdenes", "\u0394r João Órdenes"},
    {"6 &divide; 2 &plusmn; 1 &times; &alpha; &Sigma; Coke&trade;",
     "6 \u00F7 2 \u00B1 1 \u00D7 \u03B1 \u03A3 Coke\u2122"},
    // Marks that show nothing are left out; a no-break space is a blank.
    {"&lrm;Tel&shy;Aviv&zwj;&nbsp;Hank&#160;Aaron", "TelAviv Hank Aaron"},
    // The old names HTML reads without a ';', the longest that fits.
    {"&copy 1999 &notit; &amp", "\u00A9 1999 \u00ACit; &"},
    // Numbers: without a ';', and 128 to 159 as Windows-1252 means them.
    {"It&#39s 1&#150;2", "It's 1\u20132"},
    // An ampersand that starts no reference is text, as HTML reads it.
    {"AT&T & A&B &#; &#x;", "AT&T & A&B &#; &#x;"},
    // A reference that names nothing is kept out of the text and named.
    {"Fish &chips; here", "Fish here [?&chips; names no character]"},
    {"a&#0;b", "ab [?&#0; names no character]"},
    {"a&#xD800;b &#x110000;", "ab [?&#xD800; names no character]"},
    // A no-break space is a blank; runs of blanks and line breaks are one.
    {"  Hank&nbsp;Aaron \r\n\t hit ", "Hank Aaron hit"},
    // Block tags and <br> part words; inline tags stay within them.
    {"<p>Who hit</p><p>755?</p>", "Who hit 755?"},
    {"home runs<br>before<br/>2007", "home runs before 2007"},
    {"H<sub>2</sub>O and <b>bold</B>ly <span style=\"x\">so</span>", "H2O and boldly so"},
    // A '>' inside a quoted value does not end the tag.
    {"<a title=\"1 > 0\" href='x>y'>link</a>", "link"},
    // A '<' that starts no tag is text.
    {"3 < 4 and 5 <= 6", "3 < 4 and 5 <= 6"},
    // Comments go, '>' in them included; media are named, once each.
    {"<!-- a > comment -->Q<img src=\"@@PLUGINFILE@@/a.png\" alt=\"\"><IMG src=b>", "Q [an image]"},
    {"<audio src=a.mp3></audio>Hear<video></video> <iframe src=x></iframe>",
     "Hear [a sound] [a video] [an embedded page]"},
};

TEST(HtmlAsText, ReadsAsAnHtmlParserDoes) {
  for (const HtmlCase& c : Cases) {
    TextFindings found;
    std::string text = HtmlAsText(c.html, found);
    for (std::string_view kind : found.media) text += " [" + std::string(kind) + "]";
    if (!found.unresolved.empty()) text += " [?" + found.unresolved + "]";
    EXPECT_EQ(text, c.text) << c.html;
  }
}

// The table is HTML's whole one, with and without ';' where HTML reads both.
TEST(HtmlEntities, HoldTheWholeTable) {
  EXPECT_EQ(NamedReferenceText("eacute;"), "\u00E9");
  EXPECT_EQ(NamedReferenceText("eacute"), "\u00E9");
  EXPECT_EQ(NamedReferenceText("Sigma;"), "\u03A3");
  EXPECT_EQ(NamedReferenceText("Sigma"), std::nullopt);  // new names need their ';'
  EXPECT_EQ(NamedReferenceText("NotNestedGreaterGreater;"), "\u2AA2\u0338");
  EXPECT_EQ(NamedReferenceText("AElig"), "\u00C6");  // the first, by name
  EXPECT_EQ(NamedReferenceText("zwnj;"), "\u200C");  // the last
  EXPECT_EQ(NamedReferenceText("chips;"), std::nullopt);
  EXPECT_EQ(LongestReferenceName(), std::string_view("CounterClockwiseContourIntegral;").size());
}

}  // namespace
