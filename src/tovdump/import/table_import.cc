// SPDX-License-Identifier: MIT
#include "tovdump/import/table_import.h"

#include <array>
#include <optional>
#include <string_view>

#include "tovdump/formats/column_names.h"
#include "tovdump/text/question_wrap.h"
#include "tovdump/workbook/cell_reference.h"

namespace {

using Column = ImportColumn;
constexpr Column Question = QuestionColumn, Question1 = Question1Column,
                 Question2 = Question2Column, Answer1 = Answer1Column, Answer2 = Answer2Column,
                 Answer3 = Answer3Column, Answer4 = Answer4Column, Correct = CorrectColumn;
constexpr std::size_t Columns = ImportColumns;
constexpr const auto& ColumnNames = ImportColumnNames;

// The header row is looked for among the first rows with something in them,
// so that a title above it does not keep a sheet out.
constexpr std::size_t HeaderSearchRows = 10;

using ColumnPlaces = std::array<std::optional<std::size_t>, Columns>;

std::string_view Trimmed(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::string RowPlace(const CsvRow& row) {
  std::string place = "row " + std::to_string(row.row);
  if (row.line != row.row) place += " (line " + std::to_string(row.line) + ")";
  return place;
}

// A CSV's cell by its row and column letter, a sheet's by its reference.
std::string CellPlace(const CsvRow& row, const ColumnPlaces& places, Column column,
                      TablePlaces style) {
  std::string name = " (" + std::string(ColumnNames[column]) + ")";
  if (style == TablePlaces::Cells) return "cell " + CellReference(*places[column], row.row) + name;
  return RowPlace(row) + ", column " + ColumnLetters(*places[column]) + name;
}

// A field of the row; a sheet's row ends at its last cell with text, so
// the fields after it are empty.
std::string_view Field(const CsvRow& row, std::optional<std::size_t> place) {
  return *place < row.fields.size() ? std::string_view(row.fields[*place]) : std::string_view();
}

bool AllEmpty(const CsvRow& row) {
  for (const std::string& field : row.fields) {
    if (!Trimmed(field).empty()) return false;
  }
  return true;
}

// The columns a row names, and how many of the import's it names.
std::size_t PlacesOf(const CsvRow& row, const ColumnChoices& choices, ColumnPlaces& places) {
  places = {};
  std::size_t named = 0;
  for (std::size_t index = 0; index < row.fields.size(); ++index) {
    std::optional<ImportColumn> column = ColumnNamed(row.fields[index], choices);
    if (!column) continue;
    ++named;
    if (!places[*column]) places[*column] = index;
  }
  return named;
}

// The columns that the header row lacks, by their names.
std::vector<std::string> MissingColumns(const ColumnPlaces& places) {
  std::vector<std::string> missing;
  if (!places[Question] && !(places[Question1] && places[Question2])) {
    missing.push_back(places[Question1]   ? "question2"
                      : places[Question2] ? "question1"
                                          : "question (or question1 and question2)");
  }
  for (Column column : {Answer1, Answer2, Answer3, Answer4, Correct}) {
    if (!places[column]) missing.emplace_back(ColumnNames[column]);
  }
  return missing;
}

// The header row among the first rows: the first that names every column
// the import needs, else the one that names most of them (the first of
// those), to be told what it lacks.
std::size_t FindHeader(const std::vector<CsvRow>& rows, const ColumnChoices& choices) {
  std::size_t best = 0;
  std::size_t bestNamed = 0;
  std::size_t looked = 0;
  for (std::size_t at = 0; at < rows.size() && looked < HeaderSearchRows; ++at) {
    if (AllEmpty(rows[at])) continue;
    ++looked;
    ColumnPlaces places;
    std::size_t named = PlacesOf(rows[at], choices, places);
    if (MissingColumns(places).empty()) return at;
    if (named > bestNamed) {
      best = at;
      bestNamed = named;
    }
  }
  return best;
}

// "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t at = 0; at < items.size(); ++at) {
    if (at != 0) text += at + 1 == items.size() ? " and " : ", ";
    text += items[at];
  }
  return text;
}

// The columns of the header row; false after noting what is wrong with it:
// a column named twice, and in one reason what it lacks, with the columns it
// has and those the import needs.
bool FindColumns(const CsvRow& header, const ColumnChoices& choices, ColumnPlaces& places,
                 ImportErrors& errors) {
  places = {};
  std::vector<std::string> found;
  for (std::size_t index = 0; index < header.fields.size(); ++index) {
    std::optional<ImportColumn> column = ColumnNamed(header.fields[index], choices);
    std::string_view name = Trimmed(header.fields[index]);
    if (!column) {
      if (!name.empty()) found.push_back(std::string(name) + " (" + ColumnLetters(index) + ", left alone)");
      continue;
    }
    bool ownName = HeaderKey(name) == ColumnNames[*column];
    found.push_back(std::string(name) + " (" + ColumnLetters(index) +
                    (ownName ? "" : ", " + std::string(ColumnNames[*column])) + ")");
    if (places[*column]) {
      errors.Add(RowPlace(header) + ": columns " + ColumnLetters(*places[*column]) + " and " +
                 ColumnLetters(index) + " are both named " + std::string(ColumnNames[*column]));
    }
    places[*column] = index;
  }
  if (places[Question] && (places[Question1] || places[Question2])) {
    errors.Add(RowPlace(header) +
               ": the header row names both question and question1/question2; use one or the "
               "other");
    return false;
  }
  std::vector<std::string> missing = MissingColumns(places);
  if (!missing.empty()) {
    errors.Add(RowPlace(header) + ": the header row has no column " + Listed(missing) +
               "; it has " + (found.empty() ? std::string("no names") : Listed(found)) +
               "; the import needs question (or question1 and question2), answer1 to answer4 and "
               "correct, in any case, blanks, _ and - aside (\"Question text\", \"Answer A\", "
               "\"Option 1\", \"Choice a\", \"Correct Answer\" and \"Key\" too), or "
               "--columns " + std::string(missing.front().substr(0, missing.front().find(' '))) +
               "=HEADER to name any other");
  }
  return errors.Empty();
}

// The two question lines of a row.
bool MakeQuestionLines(const CsvRow& row, const ColumnPlaces& places, TablePlaces style,
                       QuestionGroup& group, ImportErrors& errors,
                       Cp437Replacements* replacements) {
  if (places[Question1]) {
    bool fine = true;
    for (Column column : {Question1, Question2}) {
      std::string& line = group[column == Question1 ? 0 : 1];
      if (Failure why =
              MakeField(Field(row, places[column]), QuestionLineKind, line, replacements)) {
        errors.Add(CellPlace(row, places, column, style) + ": " + why.Cause());
        fine = false;
      }
    }
    return fine;
  }
  std::string_view text = Field(row, places[Question]);
  std::size_t lineBreak = text.find_first_of("\r\n");
  if (lineBreak != std::string_view::npos) {
    // A line break chooses the break between the two lines itself.
    std::size_t second = lineBreak + (text.substr(lineBreak, 2) == "\r\n" ? 2 : 1);
    Failure why = MakeField(text.substr(0, lineBreak), QuestionLineKind, group[0], replacements);
    if (!why) why = MakeField(text.substr(second), QuestionLineKind, group[1], replacements);
    if (why) {
      errors.Add(CellPlace(row, places, Question, style) + ": with its line break, " + why.Cause());
    }
    return !why;
  }
  std::string bytes;
  Failure why = ConvertImportText(WithoutTrailingBlanks(text), bytes, replacements);
  if (!why) bytes.erase(WithoutTrailingBlanks(bytes).size());
  if (!why) why = WrapQuestion(bytes, QuestionLineKind.width, group[0], group[1]);
  if (why) {
    errors.Add(CellPlace(row, places, Question, style) + ": " + why.Cause());
    return false;
  }
  return true;
}

// The answer that the correct cell names, 1 to 4; 0 after noting why none.
int CorrectAnswer(const CsvRow& row, const ColumnPlaces& places, TablePlaces style,
                  ImportErrors& errors) {
  std::string_view cell = Field(row, places[Correct]);
  std::string_view given = Trimmed(cell);
  int byPlace = 0;
  if (given.size() == 1 && given[0] >= '1' && given[0] <= '4') byPlace = given[0] - '0';
  if (given.size() == 1 && given[0] >= 'A' && given[0] <= 'D') byPlace = given[0] - 'A' + 1;
  if (given.size() == 1 && given[0] >= 'a' && given[0] <= 'd') byPlace = given[0] - 'a' + 1;
  std::vector<int> byText;
  for (int answer = 1; answer <= 4; ++answer) {
    std::string_view text = Field(row, places[Answer1 + answer - 1]);
    if (!WithoutTrailingBlanks(text).empty() &&
        WithoutTrailingBlanks(text) == WithoutTrailingBlanks(cell)) {
      byText.push_back(answer);
    }
  }
  std::string place = CellPlace(row, places, Correct, style) + ": ";
  if (byText.size() > 1) {
    errors.Add(place + "\"" + std::string(cell) + "\" is the text of answers " +
               std::to_string(byText[0]) + " and " + std::to_string(byText[1]) +
               " alike; write the correct one's number (1 to 4) or letter (A to D)");
    return 0;
  }
  if (byPlace != 0 && !byText.empty() && byText[0] != byPlace) {
    // The cell is a place and another answer's text: the other form of the
    // place says which is meant.
    bool letter = given[0] >= 'A';
    auto form = [&](int answer) {
      return std::string(1, static_cast<char>((letter ? '0' : 'A') + answer - (letter ? 0 : 1)));
    };
    errors.Add(place + "\"" + std::string(cell) + "\" could be answer " + std::to_string(byPlace) +
               " (by its place) or answer " + std::to_string(byText[0]) + " (by its text); write " +
               form(byPlace) + " for answer " + std::to_string(byPlace) + ", or " +
               form(byText[0]) + " for answer " + std::to_string(byText[0]));
    return 0;
  }
  if (byPlace != 0) return byPlace;
  if (!byText.empty()) return byText[0];
  errors.Add(place + (given.empty() ? std::string("is empty")
                                    : "\"" + std::string(cell) + "\" names no answer") +
             "; write 1 to 4, A to D, or the exact text of one of the answers");
  return 0;
}


}  // namespace

std::vector<bool> ColumnsImported(const std::vector<std::string>& header,
                                  const ColumnChoices& choices) {
  std::vector<bool> read(header.size(), false);
  bool any = false;
  for (std::size_t index = 0; index < header.size(); ++index) {
    read[index] = ColumnNamed(header[index], choices).has_value();
    any = any || read[index];
  }
  // A first row that names none of them is a title above the header row:
  // every column may be one the import reads.
  if (!any) read.assign(MostSheetColumns, true);
  return read;
}

void ImportTable(const std::vector<CsvRow>& rows, ImportedQuestions& questions,
                 ImportErrors& errors, std::vector<std::int64_t>* questionRows, TablePlaces style,
                 const ColumnChoices& choices, std::vector<std::string>* notes,
                 Cp437Replacements* replacements) {
  questions.clear();
  if (questionRows != nullptr) questionRows->clear();
  if (rows.empty()) {
    errors.Add("no header row: the first row names the columns (question, answer1 to answer4, "
               "correct)");
    return;
  }
  std::size_t headerAt = FindHeader(rows, choices);
  const CsvRow& header = rows[headerAt];
  ColumnPlaces places;
  if (!FindColumns(header, choices, places, errors)) return;
  if (headerAt != 0 && notes != nullptr) {
    std::string skipped = rows.front().row + 1 == header.row
                              ? "row " + std::to_string(rows.front().row)
                              : "rows " + std::to_string(rows.front().row) + " to " +
                                    std::to_string(header.row - 1);
    notes->push_back(skipped + " above the header row (" + RowPlace(header) +
                     ") skipped, as a title");
  }
  std::size_t width = header.fields.size();
  for (std::size_t at = headerAt + 1; at < rows.size(); ++at) {
    const CsvRow& row = rows[at];
    if (AllEmpty(row)) continue;
    if (style == TablePlaces::Cells && row.fields.size() > width) {
      errors.Add("cell " + CellReference(row.fields.size() - 1, row.row) +
                 ": text right of the header row's last column, " + ColumnLetters(width - 1) +
                 "; name its column in the header row, or clear it");
      continue;
    }
    if (style == TablePlaces::RowsAndColumns && row.fields.size() != width) {
      errors.Add(RowPlace(row) + ": " + std::to_string(row.fields.size()) +
                 (row.fields.size() == 1 ? " field" : " fields") + ", but the header row has " +
                 std::to_string(width));
      continue;
    }
    if (questions.size() == MostImportedQuestions) {
      errors.Add(RowPlace(row) + ": question 32768; a database holds at most 32767");
      return;
    }
    QuestionGroup group;
    bool fine = MakeQuestionLines(row, places, style, group, errors, replacements);
    for (int answer = 0; answer < 4; ++answer) {
      auto column = static_cast<Column>(Answer1 + answer);
      if (Failure why = MakeField(Field(row, places[column]), AnswerKind,
                                  group[static_cast<std::size_t>(2 + answer)], replacements)) {
        errors.Add(CellPlace(row, places, column, style) + ": " + why.Cause());
        fine = false;
      }
    }
    int correct = CorrectAnswer(row, places, style, errors);
    if (!fine || correct == 0) continue;
    group[6] = std::string(1, static_cast<char>('0' + correct));
    questions.push_back(std::move(group));
    if (questionRows != nullptr) questionRows->push_back(row.row);
  }
}
