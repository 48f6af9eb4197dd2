// SPDX-License-Identifier: MIT
// tovdump on inputs made to exhaust it, run as the built program under an
// address-space limit of 200 MiB: tables of any shape, and pipes that never
// end, are each refused with the message they always had, or with the limit
// of what a database or a bank can hold, and nothing is written. A deadline
// far above any run's time only keeps a test from hanging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/address_sanitizer.h"
#include "support/dump_test_support.h"

namespace {

const std::string Header = "question,answer1,answer2,answer3,answer4,correct\r\n";

// `text` repeated until there are at least `bytes`.
std::string Repeated(const std::string& text, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + text.size());
  while (out.size() < bytes) out += text;
  return out;
}

// The shell's words that run the built tovdump under the limit, killed if it
// outlives the deadline. AddressSanitizer reserves far more address space
// than the limit, so its builds run without one.
std::string Limited() {
#ifdef TOVDUMP_TEST_UNDER_ASAN
  const std::string limit;
#else
  const std::string limit = "prlimit --as=" + std::to_string(200 << 20) + " ";
#endif
  return "timeout -s KILL 300 " + limit + "\"$0\"";
}

struct HostileCase {
  const char* why;
  std::string command;  // sh -c, with $0 the built tovdump, in a folder of the files below
  int status;
  std::string errors;
};

TEST(HostileInput, IsRefusedWithItsMessageInBoundedMemory) {
  ScratchFolder folder;
  folder.Write("blank.csv", Repeated("\r\n", 63u << 20));
  // "x" names no column ("a" is answer1's, as the letters alone are).
  std::string quoted = "\"x\"";
  for (int field = 1; field < 320000; ++field) quoted += ",\"x\"";
  folder.Write("quoted.csv", quoted + "\r\n");
  folder.Write("rows.csv",
               Header + Repeated("Which of these is right?,one,two,three,four,1\r\n", 23u << 20));
  // Thirty é a row in CP1252: 40 MiB that are 78 MiB in UTF-8.
  folder.Write("accented.csv", Header + Repeated(std::string(30, '\xe9') + "\r\n", 40u << 20));
  const std::string run = Limited();
  // One reason, which names the first of the header's columns and counts the rest.
  const std::string noHeaderColumns =
      "tovdump: quoted.csv: row 1: the header row has no column question (or question1 and "
      "question2), answer1, answer2, answer3, answer4 and correct; it has x (A, left alone), x "
      "(B, left alone), x (C, left alone), x (D, left alone), x (E, left alone), x (F, left "
      "alone), x (G, left alone), x (H, left alone), x (I, left alone), x (J, left alone), x (K, "
      "left alone), x (L, left alone) and 319988 more; the import needs question (or question1 "
      "and question2), answer1 to answer4 and correct (or correct, the right answer, beside "
      "wrong1 to wrong3), in any case, blanks, _ and - aside "
      "(\"Question text\", \"Answer A\", \"Option 1\", \"Choice a\", \"Correct Answer\" and "
      "\"Key\" too), or --columns question=HEADER to name any other\n"
      "tovdump: quoted.csv: nothing written\n";
  const HostileCase cases[] = {
      {"63 MiB of blank rows: counted, never kept, and no header row among them",
       run + " --import blank.csv -o OUT", 1,
       "tovdump: blank.csv: no header row: the first row names the columns (question, answer1 "
       "to answer4, correct)\ntovdump: blank.csv: nothing written\n"},
      {"one row of 320,000 quoted fields, read in one pass: a header row without the columns",
       run + " --import quoted.csv -o OUT", 1, noHeaderColumns},
      {"23 MiB of ordinary rows: refused at the question past the most a database holds",
       run + " --import rows.csv -o OUT", 1,
       "tovdump: rows.csv: row 32769: question 32768; a database holds at most 32767\n"
       "tovdump: rows.csv: nothing written\n"},
      {"a table in CP1252 whose UTF-8 passes the largest bank's text: refused as it converts",
       run + " --import --encoding CP1252 accented.csv -o OUT", 1,
       "tovdump: accented.csv: larger than 64 MiB in UTF-8, more than any question bank can "
       "hold\n"},
      {"an endless pipe as a table: refused past the largest bank's text",
       "cat /dev/zero 2>/dev/null | " + run + " --import - --format csv -o OUT", 1,
       "tovdump: standard input: larger than 64 MiB, more than any question bank can hold\n"},
      {"an endless pipe for --stats, which holds it in the temporary folder: refused there",
       "cat /dev/zero 2>/dev/null | TMPDIR=. " + run + " --stats -", 1,
       "tovdump: standard input: larger than 64 MiB, more than any database or question bank "
       "can hold\n"},
      {"an endless pipe for --lint, held the same way",
       "cat /dev/zero 2>/dev/null | TMPDIR=. " + run + " --lint -", 2,
       "tovdump: standard input: larger than 64 MiB, more than any database or question bank "
       "can hold\n"},
      {"an endless pipe for --list, held the same way",
       "cat /dev/zero 2>/dev/null | TMPDIR=. " + run + " --list -", 1,
       "tovdump: standard input: larger than 64 MiB, more than any database or question bank "
       "can hold\n"},
      {"an endless pipe as a database: refused past the largest database, nothing held back",
       "cat /dev/zero 2>/dev/null | TMPDIR=. " + run + " --json -", 1,
       "tovdump: standard input: larger than 10714809 bytes, the most a database of 32767 "
       "records of 327 bytes can be\n"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.why);
    CommandResult result = RunCommand({"sh", "-c", c.command, TOVDUMP_BINARY}, folder.Path());
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(result.output, "");
    EXPECT_FALSE(folder.Exists("OUT"));
  }
}

}  // namespace
