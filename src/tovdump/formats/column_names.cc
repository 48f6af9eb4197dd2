// SPDX-License-Identifier: MIT
#include "tovdump/formats/column_names.h"

#include <algorithm>

#include "tovdump/text/cut_text.h"

namespace {

// Turns the text of a header cell into one of the import's columns. Both sides of a comparison go
// through HeaderKey, except the keys in Spellings, which must already be in its form: a key with a
// capital, a blank, '_' or '-' would never match. ParseColumnChoices builds the list that
// ColumnNamed searches before it turns to Spellings.
struct Spelling {
  std::string_view key;  // as HeaderKey gives it
  ImportColumn column;
};

// The headers people type for each column, as HeaderKey leaves them.
constexpr Spelling Spellings[] = {
    {"question", QuestionColumn},        // the import's own name
    {"questions", QuestionColumn},       // a column of them
    {"questiontext", QuestionColumn},    // "Question text"
    {"q", QuestionColumn},               // a short header
    {"question1", Question1Column},      // "Question 1", "question_1"
    {"question2", Question2Column},      //
    {"answer1", Answer1Column},          // "Answer 1", "answer_1"
    {"answer2", Answer2Column},          //
    {"answer3", Answer3Column},          //
    {"answer4", Answer4Column},          //
    {"answera", Answer1Column},          // "Answer A", as a quiz sheet letters them
    {"answerb", Answer2Column},          //
    {"answerc", Answer3Column},          //
    {"answerd", Answer4Column},          //
    {"a", Answer1Column},                // "A" to "D", the letters alone
    {"b", Answer2Column},                //
    {"c", Answer3Column},                //
    {"d", Answer4Column},                //
    {"option1", Answer1Column},          // "Option 1"
    {"option2", Answer2Column},          //
    {"option3", Answer3Column},          //
    {"option4", Answer4Column},          //
    {"optiona", Answer1Column},          // "Option A"
    {"optionb", Answer2Column},          //
    {"optionc", Answer3Column},          //
    {"optiond", Answer4Column},          //
    {"choice1", Answer1Column},          // "Choice 1"
    {"choice2", Answer2Column},          //
    {"choice3", Answer3Column},          //
    {"choice4", Answer4Column},          //
    {"choicea", Answer1Column},          // "Choice A"
    {"choiceb", Answer2Column},          //
    {"choicec", Answer3Column},          //
    {"choiced", Answer4Column},          //
    {"correct", CorrectColumn},          // the import's own name
    {"correctanswer", CorrectColumn},    // "Correct Answer", "correct_answer"
    {"key", CorrectColumn},              // an answer key
    {"answerkey", CorrectColumn},        // "Answer key"
    {"answer", CorrectColumn},           // "Answer" beside the choices: the one that is right
    {"rightanswer", CorrectColumn},      // "Right Answer" beside wrong ones
    {"right", CorrectColumn},            //
    {"wrong1", Wrong1Column},            // "Wrong 1", as flash-card sheets head them
    {"wrong2", Wrong2Column},            //
    {"wrong3", Wrong3Column},            //
    {"wronganswer1", Wrong1Column},      // "Wrong Answer 1"
    {"wronganswer2", Wrong2Column},      //
    {"wronganswer3", Wrong3Column},      //
    {"incorrect1", Wrong1Column},        // "Incorrect 1"
    {"incorrect2", Wrong2Column},        //
    {"incorrect3", Wrong3Column},        //
    {"incorrectanswer1", Wrong1Column},  // "Incorrect Answer 1", as trivia datasets head them
    {"incorrectanswer2", Wrong2Column},  //
    {"incorrectanswer3", Wrong3Column},  //
    {"distractor1", Wrong1Column},       // "Distractor 1", a test writer's word
    {"distractor2", Wrong2Column},       //
    {"distractor3", Wrong3Column},       //
};

// The longest key of the spellings: a header whose key is longer names
// none of them.
constexpr std::size_t LongestSpelling = [] {
  std::size_t longest = 0;
  for (const Spelling& spelling : Spellings) longest = std::max(longest, spelling.key.size());
  return longest;
}();

// The longest key a header can have and still name a column.
std::size_t LongestKey(const ColumnChoices& choices) {
  std::size_t longest = LongestSpelling;
  for (const ColumnChoice& choice : choices) {
    longest = std::max(longest, HeaderKey(choice.header).size());
  }
  return longest;
}

// The words of a header cell before its hint: a dash with a blank before
// it ("Question - max 120 characters") or a bracket ("Correct answer(s)",
// "Time limit [sec]"); the whole cell when it holds none.
std::string_view BeforeHint(std::string_view header) {
  std::size_t end = header.size();
  std::size_t dash = header.find(" -");
  if (dash != std::string_view::npos) end = dash;
  std::size_t bracket = header.find_first_of("([");
  if (bracket != std::string_view::npos && bracket < end) end = bracket;
  return header.substr(0, end);
}

std::optional<ImportColumn> ColumnOfKey(const std::string& key, const ColumnChoices& choices) {
  if (key.empty()) return std::nullopt;
  for (const ColumnChoice& choice : choices) {
    if (HeaderKey(choice.header) == key) return choice.column;
  }
  for (const Spelling& spelling : Spellings) {
    if (spelling.key != key) continue;
    // A spelling whose column --columns gave to another header names no column.
    for (const ColumnChoice& choice : choices) {
      if (choice.column == spelling.column) return std::nullopt;
    }
    return spelling.column;
  }
  return std::nullopt;
}

}  // namespace

std::string HeaderKey(std::string_view name, std::size_t most) {
  std::string key;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '_' || c == '-') continue;
    if (key.size() > most) break;
    key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

std::optional<ImportColumn> ColumnNamed(std::string_view header, const ColumnChoices& choices) {
  // A header cell of megabytes is compared by as much of its key as any
  // column's name can have, and one character more: never copied whole.
  std::size_t most = LongestKey(choices);
  if (std::optional<ImportColumn> whole = ColumnOfKey(HeaderKey(header, most), choices)) {
    return whole;
  }
  std::string_view words = BeforeHint(header);
  if (words.size() == header.size()) return std::nullopt;
  return ColumnOfKey(HeaderKey(words, most), choices);
}

Failure ParseColumnChoices(std::string_view text, ColumnChoices& choices) {
  choices.clear();
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = std::min(text.find(',', at), text.size());
    std::string_view pair = text.substr(at, end - at);
    at = end + 1;
    std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos || equals + 1 == pair.size()) {
      return "--columns takes COLUMN=HEADER pairs apart by commas (question=Prompt,correct=Key), "
             "not '" +
             CutText(pair) + "'";
    }
    std::string column = HeaderKey(pair.substr(0, equals));
    std::optional<ImportColumn> found;
    for (std::size_t index = 0; index < ImportColumns; ++index) {
      if (ImportColumnNames[index] == column) found = static_cast<ImportColumn>(index);
    }
    if (!found) {
      return "--columns names the import's columns: question, question1, question2, answer1 to "
             "answer4, correct and wrong1 to wrong3, not '" +
             CutText(pair.substr(0, equals)) + "'";
    }
    std::string_view header = pair.substr(equals + 1);
    for (const ColumnChoice& earlier : choices) {
      if (earlier.column == *found) {
        return "--columns gives " + std::string(ImportColumnNames[*found]) + " twice";
      }
      // One column of the sheet is one of the import's: a right answer
      // beside wrong ones is the correct column and wrong1 to wrong3.
      if (HeaderKey(earlier.header) == HeaderKey(header)) {
        return "--columns names the header '" + CutText(header) + "' for both " +
               std::string(ImportColumnNames[earlier.column]) + " and " +
               std::string(ImportColumnNames[*found]) +
               "; a header is one column (for a right answer beside wrong ones, give "
               "correct=HEADER and wrong1 to wrong3)";
      }
    }
    choices.push_back({*found, std::string(pair.substr(equals + 1))});
  }
  return {};
}
