// SPDX-License-Identifier: MIT
// The readers of the platforms' banks on the cases their samples do not
// show: what each makes of a question, the shapes it names, and what keeps a
// file from being read, each with its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tovdump/banks/aiken_reader.h"
#include "tovdump/banks/gift_reader.h"
#include "tovdump/banks/moodle_reader.h"
#include "tovdump/banks/opentdb_reader.h"

namespace {

// The bank in one line: each question as [text|answers...|correct], then
// each unfit question, each fault, each error and each note.
std::string Summary(const Bank& bank) {
  std::string out;
  for (const BankQuestion& q : bank.questions) {
    out += "[" + q.place + ": " + q.text;
    for (const std::string& answer : q.answers) out += "|" + answer;
    // The correct answer counts from 1 in the order just printed: ANSWER: D gives 4, and
    // "|714|755|762|660|1" says that 714 is right.
    out += "|" + std::to_string(q.correct) + "]";
  }
  // An unfit question was understood but has a shape that is not taken, such as five answers, and
  // no bracketed question stands for it. The leading blank is part of the text, so an expected
  // summary without a question in it begins with a blank.
  for (const UnfitQuestion& unfit : bank.unfit)
    out += " unfit(" + unfit.place + ": " + unfit.shape + ")";
  // Faults and errors are told apart: in GIFT, text before the first answer is a fault, while a {
  // with no closing } is an error. A reader that moves a message from one list to the other
  // changes the summary.
  for (const QuestionFault& fault : bank.faults)
    out += " fault(" + fault.place + ": " + fault.reason + ")";
  for (const std::string& error : bank.errors) out += " error(" + error + ")";
  // A note does not cost the question: "Q {=a ~b ~c ~d ~}" gives both the question with its four
  // answers and the note on the empty mark.
  for (const std::string& note : bank.notes) out += " note(" + note + ")";
  return out;
}

// The strings are literals held by pointer, so a row owns nothing. The input becomes a string_view
// that ends at its first zero byte, so a row cannot try a text with a zero byte in it.
struct ReaderCase {
  const char* why;
  // The four readers share this signature, which lets one loop run them all. They return nothing:
  // a refusal is seen only in what the bank holds afterwards.
  void (*read)(std::string_view text, Bank& bank);
  const char* input;
  const char* summary;
};

const ReaderCase Cases[] = {
    // Aiken.
    {"Aiken: a question over two lines, its break kept", ReadAikenBank,
     "Who hit\n755?\nA. a\nB. b\nC. c\nD. d\nANSWER: D",
     "[question 1, line 1: Who hit\n755?|a|b|c|d|4]"},
    {"Aiken: an option out of order", ReadAikenBank, "Q\nA. a\nC. c\nANSWER: A\n",
     " error(question 1, line 1: option C at line 3, where B comes next)"},
    {"Aiken: an option before any question", ReadAikenBank, "A. a\n",
     " error(question 1, line 1: an option line at line 1 before the question's text)"},
    {"Aiken: a blank line before ANSWER:, then a sound question", ReadAikenBank,
     "Q\nA. a\n\nR\nA. a\nB. b\nC. c\nD. d\nANSWER: a\n",
     "[question 2, line 4: R|a|b|c|d|1] error(question 1, line 1: a blank line at line 3 before "
     "its ANSWER: line)"},
    {"Aiken: an ANSWER: that names no option", ReadAikenBank, "Q\nA. a\nB. b\nANSWER: C\n",
     " error(question 1, line 1: ANSWER: C at line 4 names no option)"},
    {"Aiken: the file ends inside a question", ReadAikenBank, "Q\nA. a\n",
     " error(question 1, line 1: the file ends before its ANSWER: line)"},
    {"Aiken: five options", ReadAikenBank, "Q\nA. a\nB. b\nC. c\nD. d\nE. e\nANSWER: E\n",
     " unfit(question 1, line 1: has five answers)"},
    // A refused question is passed over up to its ANSWER: line and no
    // further: the next one, with no blank line between, is read and told.
    {"Aiken: after a refused question, the next is read", ReadAikenBank,
     "Q\nA. a\nC. c\nANSWER: A\nR\nA. a\nB) b\nANSWER: Z\nS\nA. a\nB. b\nC. c\nD. d\nANSWER: D",
     "[question 3, line 9: S|a|b|c|d|4] error(question 1, line 1: option C at line 3, where B "
     "comes next) error(question 2, line 5: ANSWER: Z at line 8 names no option)"},
    // Moodle's rules for what real files hold: a blank line between a
    // question's text and its options, or among them, is passed over; the
    // ANSWER: line's first letter names the option.
    {"Aiken: blank lines within a question", ReadAikenBank,
     "Q\n\nA. a\nB. b\n\nC. c\nD. d\n\nANSWER: B) b\n\nR\nA. a\nB. b\nC. c\nD. d\nANSWER: D.",
     "[question 1, line 1: Q|a|b|c|d|2][question 2, line 11: R|a|b|c|d|4]"},
    {"Aiken: ANSWER: with several letters, or a word", ReadAikenBank,
     "Q\nA. a\nB. b\nC. c\nD. d\nANSWER: B, C\n\nR\nA. a\nB. b\nC. c\nD. d\nANSWER: Bee",
     " unfit(question 1, line 1: has several right answers) error(question 2, line 8: ANSWER: at "
     "line 13 is \"Bee\", not one option's letter)"},
    // Aiken's text is plain: an entity is what the teacher typed.
    {"Aiken: no entity decoded", ReadAikenBank, "Q &amp;\nA. &lt;\nB. b\nC. c\nD. d\nANSWER: A",
     "[question 1, line 1: Q &amp;|&lt;|b|c|d|1]"},

    // GIFT.
    {"GIFT: a missing-word question, its blank in the text", ReadGiftBank,
     "Ruth hit {=714 ~755 ~762 ~660} home runs.",
     "[question 1, line 1: Ruth hit _____ home runs.|714|755|762|660|1]"},
    {"GIFT: a weight of 100 counts as right, 0 and less as wrong", ReadGiftBank,
     "Q {~%100%a ~%0%b ~%-50%c ~d}", "[question 1, line 1: Q|a|b|c|d|1]"},
    {"GIFT: a [html] question, its entities decoded", ReadGiftBank,
     "[html]<p>Montr&eacute;al?</p>{=a ~b ~c ~d}", "[question 1, line 1: Montréal?|a|b|c|d|1]"},
    {"GIFT: answers over lines, feedback dropped, blanks within kept", ReadGiftBank,
     "::T::Q  two {\n=a  b#good\n~c\n~d\n~e#no\n}", "[question 1, line 1: Q  two|a  b|c|d|e|1]"},
    {"GIFT: numerical and short-answer questions", ReadGiftBank,
     "N {#755}\n\nS {=Aaron =Hank Aaron}",
     " unfit(question 1, line 1: is a numerical question) unfit(question 2, line 3: is a "
     "short-answer question)"},
    {"GIFT: a description, with no answers", ReadGiftBank, "::D::Just text",
     " unfit(question 1, line 1: is a description, with no answers)"},
    {"GIFT: an answer set with no end", ReadGiftBank, "Q {=a ~b",
     " error(question 1, line 1: its answers' { has no closing })"},
    {"GIFT: text before the first answer", ReadGiftBank, "Q {a =b ~c ~d ~e}",
     " fault(question 1, line 1: text before the first answer of its set (each starts with = or "
     "~))"},
    // "~=C. text", as a classroom file writes a right answer: not five answers.
    {"GIFT: ~= is a wrong mark and a right one", ReadGiftBank,
     "Q {\n~A. a\n~=B. b\n~C. c\n~D. d\n}",
     " fault(question 1, line 1: answer 2: ~= is a wrong mark followed by a right one; write = "
     "alone)"},
    {"GIFT: an answer mark with no text passed over, as Moodle does", ReadGiftBank,
     "Q {=a ~b ~c ~d ~}",
     "[question 1, line 1: Q|a|b|c|d|1] note(question 1, line 1: an answer "
     "mark with no text (~) passed over, as Moodle does)"},
    // A blank line inside the braces: Moodle would make two broken questions
    // of it; the one question is named, and the next is read.
    {"GIFT: a blank line inside the braces", ReadGiftBank,
     "Q {\n=a\n~b\n\n~c\n~d\n}\n\nR {=a ~b ~c ~d}\n\nS {=a\n\nT {=a ~b ~c ~d}",
     "[question 2, line 9: R|a|b|c|d|1][question 4, line 13: T|a|b|c|d|1] fault(question 1, "
     "line 1: a blank line at line 4 inside its answers' braces; a question is one block of "
     "lines, with no blank line in it) error(question 3, line 11: its answers' { has no "
     "closing })"},
    {"GIFT: [markdown] read as markdown, its answers too", ReadGiftBank,
     "[markdown]What is **bold** and _this_ [link](http://x)? {=`a` ~*b* ~c ~d}",
     "[question 1, line 1: What is bold and this link?|a|b|c|d|1]"},
    {"GIFT: [moodle] is HTML", ReadGiftBank, "[moodle]<b>Montr&eacute;al</b>? {=a ~b ~c ~d}",
     "[question 1, line 1: Montréal?|a|b|c|d|1]"},
    {"GIFT: plain text keeps its entities and marks", ReadGiftBank,
     "Is **5** &lt; 6? {=a ~b ~c ~d}", "[question 1, line 1: Is **5** &lt; 6?|a|b|c|d|1]"},
    {"GIFT: [html] reference that names nothing", ReadGiftBank, "[html]Q {=&bogus; ~b ~c ~d}",
     " fault(question 1, line 1: &bogus; names no character, so the text cannot be told; write it "
     "as it should read)"},
    {"GIFT: an image noted by question", ReadGiftBank,
     "[html]Who?<img src=\"@@PLUGINFILE@@/x.png\"> {=a ~b ~c ~d}\n\n"
     "[markdown]And ![the park](park.jpg)? {=a ~b ~c ~d}",
     "[question 1, line 1: Who?|a|b|c|d|1][question 2, line 3: And ?|a|b|c|d|1] "
     "note(question 1, line 1: an image left out) note(question 2, line 3: an image left out)"},

    // Moodle XML.
    {"Moodle: categories are not counted, unknown types named", ReadMoodleBank,
     R"(<quiz><question type="category"/><question type="multianswer"/>)"
     R"(<question type="ordering"/></quiz>)",
     " unfit(question 1, line 1: is an embedded-answers (cloze) question) unfit(question 2, "
     "line 1: is a question of type \"ordering\")"},
    {"Moodle: no right answer", ReadMoodleBank,
     R"(<quiz><question type="multichoice"><answer fraction="0"><text>a</text></answer>)"
     R"(</question></quiz>)",
     " unfit(question 1, line 1: has no right answer)"},
    // Each text in its own format: markdown is not HTML, and an answer's
    // format is its own, whatever the question's.
    {"Moodle: each text read in its own format", ReadMoodleBank,
     R"(<quiz><question type="multichoice"><questiontext format="markdown">)"
     R"(<text>Is **this** `&lt;b&gt;` &amp;amp;?</text></questiontext>)"
     R"(<answer fraction="100" format="plain_text"><text>&lt;p&gt;a&lt;/p&gt; &amp;amp;</text></answer>)"
     R"(<answer fraction="0" format="html"><text>&lt;p&gt;b&amp;eacute;&lt;/p&gt;</text></answer>)"
     R"(<answer fraction="0" format="moodle_auto_format"><text>c&amp;#X27;s</text></answer>)"
     R"(<answer fraction="0" format="markdown"><text>*d*</text></answer>)"
     R"(</question></quiz>)",
     "[question 1, line 1: Is this <b> &?|<p>a</p> &amp;|bé|c's|d|1]"},
    // An entity whose text is another file is never read: the question is a
    // fault, never imported with an empty answer.
    {"Moodle: an external entity", ReadMoodleBank,
     "<!DOCTYPE quiz [<!ENTITY xxe SYSTEM \"file:///etc/hostname\">]>\n"
     R"(<quiz><question type="multichoice"><questiontext><text>Q</text></questiontext>)"
     R"(<answer fraction="100"><text>&xxe;</text></answer><answer fraction="0"><text>b</text></answer>)"
     R"(<answer fraction="0"><text>c</text></answer><answer fraction="0"><text>d</text></answer>)"
     R"(</question></quiz>)",
     " fault(question 1, line 2: &xxe; stands for the text of another file, which is never read, "
     "so the text cannot be told; write it as it should read)"},
    {"Moodle: an image noted", ReadMoodleBank,
     R"(<quiz><question type="multichoice"><questiontext format="html"><text><![CDATA[<p>Q)"
     R"(<img src="@@PLUGINFILE@@/x.png"></p>]]></text></questiontext>)"
     R"(<answer fraction="100"><text>a</text></answer><answer fraction="0"><text>b</text></answer>)"
     R"(<answer fraction="0"><text>c</text></answer><answer fraction="0"><text>d</text></answer>)"
     R"(</question></quiz>)",
     "[question 1, line 1: Q|a|b|c|d|1] note(question 1, line 1: an image left out)"},
    {"Moodle: XML that is not well-formed", ReadMoodleBank, "<quiz>\n<question>\n</quiz>",
     " error(line 3, column 3: not well-formed XML: mismatched tag)"},

    // Open Trivia DB.
    {"Open Trivia DB: an object with no results", ReadOpenTdbBank, R"({"response_code": 1})",
     " error(no \"results\" list: Open Trivia DB gives its questions in one)"},
    {"Open Trivia DB: a question with no correct answer", ReadOpenTdbBank,
     R"([{"question": "Q", "incorrect_answers": ["a", "b", "c"]}])",
     " error(question 1: has no \"correct_answer\")"},
    // The answers it counts are the correct one and the incorrect ones.
    {"Open Trivia DB: three and five answers", ReadOpenTdbBank,
     R"([{"question": "Q", "correct_answer": "a", "incorrect_answers": ["b", "c"]},)"
     R"({"question": "R", "correct_answer": "a", "incorrect_answers": ["b", "c", "d", "e"]}])",
     " unfit(question 1: has three answers) unfit(question 2: has five answers)"},
    {"Open Trivia DB: HTML, named and numeric references", ReadOpenTdbBank,
     R"([{"type": "multiple", "question": "It&#X27;s &Sigma; &divide; &rsquo;", )"
     R"("correct_answer": "Jo&atilde;o", "incorrect_answers": ["&Oacute;", "&plusmn;", "&trade;"]}])",
     "[question 1: It's \u03A3 \u00F7 \u2019|João|Ó|\u00B1|\u2122|1]"},
    // The service's other encodings, told by content and noted; the type
    // (encoded too) still tells a true/false question.
    {"Open Trivia DB: url3986", ReadOpenTdbBank,
     R"({"results": [{"type": "multiple", "question": "Who%20hit%20%22755%22%3F", )"
     R"("correct_answer": "Hank%20Aaron", "incorrect_answers": ["Babe%20Ruth", "B%26W", "%C3%A9"]}]})",
     "[question 1: Who hit \"755\"?|Hank Aaron|Babe Ruth|B&W|é|1] note(read in Open Trivia DB's "
     "url3986 encoding (percent-encoded, spaces as %20))"},
    {"Open Trivia DB: urlLegacy", ReadOpenTdbBank,
     R"({"results": [{"type": "multiple", "question": "Who+hit+%22755%22%3F", )"
     R"("correct_answer": "Hank+Aaron", "incorrect_answers": ["Babe+Ruth", "a%2Bb", "c"]}]})",
     "[question 1: Who hit \"755\"?|Hank Aaron|Babe Ruth|a+b|c|1] note(read in Open Trivia DB's "
     "urlLegacy encoding (percent-encoded, spaces as +))"},
    {"Open Trivia DB: base64", ReadOpenTdbBank,
     R"({"results": [{"type": "bXVsdGlwbGU=", "difficulty": "ZWFzeQ==", "question": )"
     R"("V2hvIGhpdCAiNzU1Ij8=", "correct_answer": "SGFuayBBYXJvbg==", "incorrect_answers": )"
     R"(["QmFiZSBSdXRo", "V2lsbGllIE1heXM=", "QmFycnkgQm9uZHM="]}, {"type": "Ym9vbGVhbg==", )"
     R"("question": "UQ==", "correct_answer": "VHJ1ZQ==", "incorrect_answers": ["RmFsc2U="]}]})",
     "[question 1: Who hit \"755\"?|Hank Aaron|Babe Ruth|Willie Mays|Barry Bonds|1] "
     "unfit(question 2: is a true/false question) note(read in Open Trivia DB's base64 encoding "
     "(each text base64 of its UTF-8))"},
    // HTML text with a percent sign is not taken for an encoded one.
    {"Open Trivia DB: a percent in HTML text", ReadOpenTdbBank,
     R"([{"question": "50%25 of what?", "correct_answer": "a b", "incorrect_answers": ["b", "c", "d"]}])",
     "[question 1: 50%25 of what?|a b|b|c|d|1]"},
    // Texts that two encodings read, each differently: the operator says which.
    {"Open Trivia DB: an encoding that cannot be told", ReadOpenTdbBank,
     R"([{"question": "QUJD", "correct_answer": "ZGVm", "incorrect_answers": ["Z2hp", "amts", "bW5v"]}])",
     " error(its texts read as more than one of Open Trivia DB's encodings, each differently; say "
     "which with --opentdb-encoding)"},
    {"Open Trivia DB: not JSON", ReadOpenTdbBank, "[\n{\"question\": }",
     " error(line 2, column 14: not JSON: syntax error while parsing value - unexpected '}'; "
     "expected '[', '{', or a literal)"},
    {"Open Trivia DB: a number past a double's range, the file's own error", ReadOpenTdbBank,
     "[\n{\"question\": 1e400}]",
     " error(line 2, column 14: the number 1e400 is too large to be read)"},
    {"Open Trivia DB: a long token, cut in the message", ReadOpenTdbBank,
     "[-1111111111111111111111111111111111111111111111111x]",
     " error(line 1, column 52: not JSON: syntax error while parsing array - invalid literal; "
     "last read: -11111111111111111111111... (27 more bytes))"},
    {"Open Trivia DB: nested past the bound, refused where it passes it", ReadOpenTdbBank,
     "{\"results\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
     " error(line 1, column 44: nested deeper than 32 lists and objects, far more than a bank "
     "has)"},
    // The bank is read one question at a time: a member given twice is the
    // last one, as in the document, the texts of its other values told
    // nothing about the encoding, and a value that is not a question still
    // counts its place.
    {"Open Trivia DB: a results given twice, the last one the bank's", ReadOpenTdbBank,
     R"({"results": [{"question": "UQ==", "correct_answer": "YQ==", "incorrect_answers": )"
     R"(["Yg==", "Yw==", "ZA=="]}, 7], "results": [{"question": "Q%20R", "correct_answer": )"
     R"("a", "incorrect_answers": ["b", "c", "d"]}, "x", {"question": "S", "question": )"
     R"("T%20U", "correct_answer": "e", "incorrect_answers": [1], "incorrect_answers": )"
     R"(["f", "g", "h"], "type": {"a": "b"}}], "more": [{"question": "%ZZ"}]})",
     "[question 1: Q R|a|b|c|d|1][question 3: T U|e|f|g|h|1] error(question 2: is not an "
     "object with a question and its answers) note(read in Open Trivia DB's url3986 encoding "
     "(percent-encoded, spaces as %20))"},
    {"Open Trivia DB: a member's text given again, only the last one told", ReadOpenTdbBank,
     R"([{"question": "A%20B", "correct_answer": "a", "incorrect_answers": ["b", "c", "d"], )"
     R"("x": "%ZZ", "x": [1], "type": "%ZZ", "type": "multiple"}])",
     "[question 1: A B|a|b|c|d|1] note(read in Open Trivia DB's url3986 encoding "
     "(percent-encoded, spaces as %20))"},
    {"Open Trivia DB: every incorrect answer told, past the three a question takes",
     ReadOpenTdbBank,
     R"([{"question": "A%20B", "correct_answer": "a", "incorrect_answers": ["b", "c", "d"]}, )"
     R"({"question": "Q", "correct_answer": "a", "incorrect_answers": ["b", "c", "d", "%ZZ"]}])",
     "[question 1: A%20B|a|b|c|d|1] unfit(question 2: has five answers)"},
    {"Open Trivia DB: a results list, then one that is not a list", ReadOpenTdbBank,
     R"({"results": [], "results": {"question": "Q"}})",
     " error(the questions are not a list: Open Trivia DB gives them as one)"},
    {"Open Trivia DB: an encoded list, then an empty one", ReadOpenTdbBank,
     R"({"results": [{"question": "A%20B"}], "results": []})", ""},
    {"Open Trivia DB: answers that are not texts, nested", ReadOpenTdbBank,
     R"([{"question": "Q", "correct_answer": "a", "incorrect_answers": ["b", ["c"], "d"]}])",
     " error(question 1: incorrect answer 2 is not a string)"},
    {"Open Trivia DB: the other members of the object left alone", ReadOpenTdbBank,
     R"({"response_code": [[1]], "results": [{"question": "Q", "correct_answer": "a", )"
     R"("incorrect_answers": ["b", "c", "d"]}], "more": {"x": 1}})",
     "[question 1: Q|a|b|c|d|1]"},
};

TEST(BankReaders, ReadQuestionsNameShapesAndErrors) {
  // A row that differs is named by its why and the rows after it still run, so one run shows all
  // that a change to a reader has moved.
  for (const ReaderCase& c : Cases) {
    // A new bank for each row, so that the summary holds only what this row's reader put there.
    Bank bank;
    c.read(c.input, bank);
    // The whole summary is compared, so something extra fails too: a plain question must come
    // without a note, and a refused one must leave no question behind.
    EXPECT_EQ(Summary(bank), c.summary) << c.why;
  }
}

// `text` `times` times over.
std::string Times(const std::string& text, std::size_t times) {
  std::string out;
  // The final length is known, so the string is allocated once, which counts for the inputs of
  // 40000 and 100000 copies below. Zero times gives an empty string.
  out.reserve(text.size() * times);
  for (std::size_t at = 0; at < times; ++at) out += text;
  return out;
}

// Each reader stops at the question past the most a database holds, or at as
// many questions it cannot give, so no bank is held past them; and a value
// echoed in a message is cut.
TEST(BankReaders, StopWhereADatabaseWouldBeFull) {
  // The input is an owned string, unlike ReaderCase's, because these texts are built as the test
  // runs. Only the number of questions and the last error are checked, since a summary of 32768
  // questions could not be written out here.
  struct BoundCase {
    const char* why;
    void (*read)(std::string_view text, Bank& bank);
    std::string input;
    // 32768 is one more than the 32767 in the message below: the reader keeps one question past
    // the bound and stops there. 0 means that no question was taken.
    std::size_t questions;
    // The pointer owns nothing. It is a literal or the c_str() of a string declared earlier in
    // this test, which must stay alive and unchanged until the loop below is done.
    const char* lastError;  // empty: none
  };
  // Unfit questions and errors lead to the same message: the Aiken case gets there by questions of
  // two answers, the GIFT case by braces that are not closed.
  const std::string fullError =
      "more than 32767 questions of other shapes or with errors; the rest of the file is not read";
  // 40000 copies are 7232 more than the 32768 questions expected, so a reader that went on would
  // show by its count. The JSON list ends in "1]" because each copy ends in a comma; that 1 is not
  // a question, but the reader stops before it, so no error is expected. Each <a> takes three
  // columns, so 64 of them fill 192 and the 65th opens at column 193. The long ANSWER: shows 24 of
  // its 100000 bytes and counts the other 99976.
  const BoundCase cases[] = {
      {"Aiken: one question more", ReadAikenBank,
       Times("Q\nA. a\nB. b\nC. c\nD. d\nANSWER: A\n\n", 40000), 32768, ""},
      {"Aiken: questions of two answers", ReadAikenBank,
       Times("Q\nA. a\nB. b\nANSWER: A\n\n", 40000), 0, fullError.c_str()},
      {"GIFT: one question more", ReadGiftBank, Times("Q {=a ~b ~c ~d}\n\n", 40000), 32768, ""},
      {"GIFT: questions with errors", ReadGiftBank, Times("Q {=a ~b\n\n", 40000), 0,
       fullError.c_str()},
      {"Moodle: one question more", ReadMoodleBank,
       "<quiz>" +
           Times("<question type=\"multichoice\"><answer fraction=\"100\"/><answer/><answer/>"
                 "<answer/></question>",
                 40000) +
           "</quiz>",
       32768, ""},
      {"Moodle: nested without end", ReadMoodleBank, Times("<a>", 100000), 0,
       "line 1, column 193: elements nested deeper than 64, far more than a bank has"},
      {"Open Trivia DB: one question more", ReadOpenTdbBank,
       "[" +
           Times(
               R"({"question": "Q", "correct_answer": "a", "incorrect_answers": ["b", "c", "d"]},)",
               40000) +
           "1]",
       32768, ""},
      {"Aiken: a long ANSWER:, cut", ReadAikenBank, "Q\nA. a\nANSWER: " + std::string(100000, 'x'),
       0,
       "question 1, line 1: ANSWER: at line 3 is \"xxxxxxxxxxxxxxxxxxxxxxxx... (99976 more "
       "bytes)\", not one option's letter"},
  };
  // A text past the bound, refused before it is decoded or copied.
  const std::string tooLong = TooLongBankText();
  // One byte past the bound, the shortest text that must be refused, so a reader that let a single
  // byte more through would fail here.
  const std::string longText(MostBankTextBytes + 1, 'q');
  // The one refusal with the place each reader gives it. GIFT and Moodle share the first, an Aiken
  // question adds the line by which it grew too long, and an Aiken option has its letter and line.
  // In the JSON, column 15 is the opening quote of the value, after the fourteen columns that lead
  // up to it. The array keeps the strings alive for the pointers in the cases below.
  const std::string longErrors[] = {
      "question 1, line 1: " + tooLong,
      "question 1, line 1: " + tooLong + ", by line 1",
      "question 1, line 1: option A at line 2 " + tooLong,
      "line 1, column 15: " + tooLong,
  };
  // These rows stand in an array of their own because they need longText and longErrors. Each
  // expects 0 questions: the one question in the input is lost with its text.
  const BoundCase longTexts[] = {
      {"GIFT: a question of megabytes", ReadGiftBank, longText + " {=a ~b ~c ~d}", 0,
       longErrors[0].c_str()},
      {"Aiken: a question of megabytes", ReadAikenBank, longText + "\nA. a\nANSWER: A\n", 0,
       longErrors[1].c_str()},
      {"Aiken: an option of megabytes", ReadAikenBank, "Q\nA. " + longText + "\nANSWER: A\n", 0,
       longErrors[2].c_str()},
      {"Moodle: a text of megabytes", ReadMoodleBank,
       "<quiz><question type=\"multichoice\"><questiontext><text>" + longText +
           "</text></questiontext></question></quiz>",
       0, longErrors[0].c_str()},
      {"Open Trivia DB: a text of megabytes", ReadOpenTdbBank,
       "[{\"question\": \"" + longText + "\"}]", 0, longErrors[3].c_str()},
  };
  // Pointers let one loop run both arrays without copying inputs that are megabytes long. They
  // stay good because the arrays live until the test ends.
  std::vector<const BoundCase*> all;
  // The loop variable has to be a reference: with a copy, &c would point at a variable that is
  // gone by the next turn.
  for (const BoundCase& c : cases) all.push_back(&c);
  for (const BoundCase& c : longTexts) all.push_back(&c);
  for (const BoundCase* each : all) {
    const BoundCase& c = *each;
    SCOPED_TRACE(c.why);
    Bank bank;
    c.read(c.input, bank);
    EXPECT_EQ(bank.questions.size(), c.questions);
    // An empty lastError asks for no error at all. In those cases the count of 32768 is the only
    // sign that the file held too much.
    if (*c.lastError == '\0') {
      // What follows << is evaluated only when the expectation fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(bank.errors.empty()) << bank.errors.front();
    } else {
      // An ASSERT, since back() on an empty list is undefined. It leaves the whole test, so the
      // cases after this one are not run.
      ASSERT_FALSE(bank.errors.empty());
      // Only the last error is compared, because others may stand before it: in the GIFT case the
      // questions with an open brace have put in errors of their own.
      EXPECT_EQ(bank.errors.back(), c.lastError);
    }
  }
}

// Every Moodle type this game does not take, named in the refusal as Moodle's
// own question bank names it.
TEST(BankReaders, NameEveryMoodleType) {
  // On the left the type attribute, on the right the shape told for it. A type without a wording
  // of its own gets the general one, as "ordering" does in the table above, so the exact text
  // proves that each of these is known by name. Two types share a shape: calculated and
  // calculatedsimple.
  const std::pair<const char*, const char*> Types[] = {
      {"truefalse", "is a true/false question"},
      {"essay", "is an essay question"},
      {"matching", "is a matching question"},
      {"shortanswer", "is a short-answer question"},
      {"numerical", "is a numerical question"},
      {"description", "is a description, with no answers"},
      {"multianswer", "is an embedded-answers (cloze) question"},
      {"calculated", "is a calculated question"},
      {"calculatedsimple", "is a calculated question"},
      {"calculatedmulti", "is a calculated multiple-choice question"},
      {"randomsamatch", "is a random short-answer matching question"},
      {"ddwtos", "is a drag-and-drop question"},
      {"ddimageortext", "is a drag-and-drop onto image question"},
      {"ddmarker", "is a drag-and-drop markers question"},
      {"gapselect", "is a select-missing-words question"},
  };
  for (const auto& [type, shape] : Types) {
    Bank bank;
    // The element has no text and no answers, so the type alone must decide the shape. A reader
    // that looked at the answers first could say that there is no right answer instead.
    ReadMoodleBank(std::string("<quiz><question type=\"") + type + "\"/></quiz>", bank);
    EXPECT_EQ(Summary(bank), std::string(" unfit(question 1, line 1: ") + shape + ")") << type;
  }
}

// Only an Aiken bank's markers, or a GIFT answer set, make a .txt a bank.
TEST(BankReaders, TellBanksFromTheSevenLineFormat) {
  // This only tells the format: two options are enough here, though the reader itself then calls a
  // question of two answers unfit.
  EXPECT_TRUE(LooksLikeAiken("Q\nA. Expos\nB. b\nANSWER: A\n"));
  // Windows line ends, a ")" after the letter and a lower-case "answer: a" must be known too, and
  // a single option line is enough.
  EXPECT_TRUE(LooksLikeAiken("Q\r\nA) Expos\r\nanswer: a\r\n"));
  EXPECT_FALSE(LooksLikeAiken("Q\nA. Expos\nB. b\nC\nD\n1\n"));    // no ANSWER: line
  EXPECT_FALSE(LooksLikeAiken("Q\n\nANSWER: yes\nb\nc\nd\n1\n"));  // no option line
  // A bare "A." (an answer of the seven-line format) is no option line.
  EXPECT_FALSE(LooksLikeAiken("Grade?\nA.\nB.\nC.\nD.\n1\nAnswer: see the key\n"));
  EXPECT_TRUE(LooksLikeGift("Q {=a ~b}"));
  // The set may open over a line break and with a wrong answer first.
  EXPECT_TRUE(LooksLikeGift("Q {\n  ~a =b }"));
  // Braces alone are no answer set: nothing in these is marked with = or ~.
  EXPECT_FALSE(LooksLikeGift("Set {1, 2}\n\na\nb\nc\nd\n1\n"));
  // The literal's two backslashes are one in the text, so the brace is a plain character of the
  // question and the = after it opens no set.
  EXPECT_FALSE(LooksLikeGift("Q \\{=a}"));  // escaped
}

}  // namespace
