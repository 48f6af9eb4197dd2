// SPDX-License-Identifier: MIT
#include "tovdump/import/answer_references.h"

#include <gtest/gtest.h>

namespace {

struct ReferenceCase {
  const char* answer;  // code page 437 bytes
  bool refers;
};

const ReferenceCase Cases[] = {
    {"All of the above", true},            // the answers before it
    {"NONE OF THE ABOVE", true},           // in any case
    {"Any of the above.", true},           // a full stop after it
    {"All above", true},                   // without "of the"
    {"All of the below", true},            // the answers after it
    {"None of these", true},               // the others as a group
    {"Both of them", true},                //
    {"None of the others", true},          //
    {"Both A and B", true},                // two answers by letter
    {"both", true},                        // alone
    {"Neither", true},                     //
    {"Neither A nor C", true},             //
    {"Either B or D", true},               //
    {"A and C", true},                     // letters without a word before them
    {"a, b and d", true},                  // a list, small letters
    {"1 and 2", true},                     // places by number
    {"3 or 4", true},                      //
    {"A&B", true},                         // no blanks around the sign
    {"B, C", true},                        //
    {"Same as answer 2", true},            //
    {"  All. ", true},                     // the whole answer, blanks and a full stop aside
    {"None", true},                        //
    {"Aaron", false},                      // "a" inside a word is no place
    {"All-Star Game", false},              // "all" counts only as the whole answer
    {"Allen", false},                      //
    {"None-hitter", false},                //
    {"Aboveground", false},                // "above" only as a word
    {"Nolan Ryan and Tom Seaver", false},  // names joined by "and"
    {"10 and 20", false},                  // numbers, not places
    {"A and E", false},                    // E is no place
    {"Class A and AA", false},             // AA is no place
    {"1,234", false},                      // a number with a comma
    {"Game 4, 1926", false},               // a place-like digit before a year
    {"Above\x8A", false},                  // code page 437's è goes on with the word
    {"", false},                           // blank
};

TEST(RefersToOtherAnswers, FindsThePhrasesOfTheTable) {
  for (const ReferenceCase& c : Cases) {
    EXPECT_EQ(RefersToOtherAnswers(c.answer), c.refers) << c.answer;
  }
}

}  // namespace
