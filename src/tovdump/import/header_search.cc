// SPDX-License-Identifier: MIT
#include "tovdump/import/header_search.h"

#include <string_view>
#include <utility>

#include "tovdump/text/cut_text.h"
#include "tovdump/text/listed_items.h"
#include "tovdump/workbook/cell_reference.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The header row is looked for among the first rows with something in them,
// so that a title above it does not keep a sheet out.
constexpr std::size_t HeaderSearchRows = 10;
// The header's columns a reason names, and the longest name it shows.
constexpr std::size_t ShownColumns = 12;
constexpr std::size_t ShownNameLength = 40;

// The columns a row names, each at its first place, and how many fields name one.
std::size_t PlacesOf(const std::vector<std::string>& fields, const ColumnChoices& choices,
                     ColumnPlaces& places) {
  places = {};
  std::size_t named = 0;
  for (std::size_t index = 0; index < fields.size(); ++index) {
    std::optional<ImportColumn> column = ColumnNamed(fields[index], choices);
    if (!column) continue;
    ++named;
    if (!places[*column]) places[*column] = index;
  }
  return named;
}

// Whether a header row holds a right answer beside wrong ones: a wrong
// answer's column, and none of the answers by their places.
bool RightAndWrong(const ColumnPlaces& places) {
  bool wrong = places[Wrong1Column] || places[Wrong2Column] || places[Wrong3Column];
  bool answers = places[Answer1Column] || places[Answer2Column] || places[Answer3Column] ||
                 places[Answer4Column];
  return wrong && !answers;
}

// The columns a header row lacks, by their names.
std::vector<std::string> MissingColumns(const ColumnPlaces& places) {
  std::vector<std::string> missing;
  if (!places[QuestionColumn] && !(places[Question1Column] && places[Question2Column])) {
    missing.push_back(places[Question1Column]   ? "question2"
                      : places[Question2Column] ? "question1"
                                                : "question (or question1 and question2)");
  }
  bool rightAndWrong = RightAndWrong(places);
  for (ImportColumn column : {Answer1Column, Answer2Column, Answer3Column, Answer4Column,
                              CorrectColumn, Wrong1Column, Wrong2Column, Wrong3Column}) {
    bool wanted = column == CorrectColumn ||
                  (rightAndWrong ? column >= Wrong1Column : column <= Answer4Column);
    if (wanted && !places[column]) missing.emplace_back(ImportColumnNames[column]);
  }
  return missing;
}

// What a header read as one column says of the file's separator: the
// separator it holds, which the reading did not split at.
std::string SeparatorHint(const std::vector<std::string>& header) {
  if (header.size() != 1) return {};
  struct Hint {
    char separator;
    const char* option;
  };
  constexpr Hint Hints[] = {
      {';', "--separator ';'"}, {'\t', "--separator tab"}, {',', "--separator ','"}};
  for (const Hint& hint : Hints) {
    if (header.front().find(hint.separator) == std::string::npos) continue;
    return std::string("; the header row was read as one column, which holds ") +
           (hint.separator == '\t' ? std::string("tabs")
                                   : "'" + std::string(1, hint.separator) + "'") +
           ": the file is probably separated by them, so give " + hint.option;
  }
  return {};
}

// The columns of a header row put in their places, with a reason for each
// column named twice; `found` gets the columns as a reason shows them: each
// one the import reads, and of the others the first ones, so that it stays
// a line to read whatever the header holds; `others` counts the columns
// left alone.
void PlaceColumns(const std::vector<std::string>& fields, const ColumnChoices& choices,
                  const std::string& place, TableHeader& header, std::vector<std::string>& found,
                  std::size_t& others) {
  for (std::size_t index = 0; index < fields.size(); ++index) {
    std::optional<ImportColumn> column = ColumnNamed(fields[index], choices);
    std::string_view cell = Trimmed(fields[index]);
    std::string name = CutText(cell, ShownNameLength);
    if (!column) {
      if (!name.empty() && others++ < ShownColumns) {
        found.push_back(name + " (" + ColumnLetters(index) + ", left alone)");
      }
      continue;
    }
    std::string_view own = ImportColumnNames[*column];
    bool ownName = HeaderKey(cell, own.size()) == own;
    found.push_back(name + " (" + ColumnLetters(index) +
                    (ownName ? "" : ", " + std::string(ImportColumnNames[*column])) + ")");
    if (std::optional<std::size_t>& at = header.places[*column]) {
      header.reasons.push_back(place + ": columns " + ColumnLetters(*at) + " and " +
                               ColumnLetters(index) + " are both named " +
                               std::string(ImportColumnNames[*column]));
    }
    header.places[*column] = index;
  }
}

// The reason against the header's columns as a whole, if any: both forms
// of the question, or the columns it lacks, with those it has. `guessed`
// when no row named a column, so that the row judged is only the fullest.
std::optional<std::string> ColumnsReason(const std::vector<std::string>& fields,
                                         const ColumnPlaces& places, const std::string& place,
                                         std::vector<std::string> found, std::size_t others,
                                         bool guessed) {
  if (places[QuestionColumn] && (places[Question1Column] || places[Question2Column])) {
    return place +
           ": the header row names both question and question1/question2; use one or the "
           "other";
  }
  std::vector<std::string> missing = MissingColumns(places);
  if (missing.empty()) return std::nullopt;
  if (others > ShownColumns) found.push_back(std::to_string(others - ShownColumns) + " more");
  return place +
         (guessed ? ", the fullest of the first rows (none of which names a column the "
                    "import reads), taken for the header row, has no column "
                  : ": the header row has no column ") +
         Listed(missing) + "; it has " + (found.empty() ? std::string("no names") : Listed(found)) +
         "; the import needs question (or question1 and question2), answer1 to answer4 "
         "and correct (or correct, the right answer, beside wrong1 to wrong3), in any case, "
         "blanks, _ and - aside (\"Question text\", \"Answer "
         "A\", \"Option 1\", \"Choice a\", \"Correct Answer\" and \"Key\" too), or "
         "--columns " +
         missing.front().substr(0, missing.front().find(' ')) + "=HEADER to name any other" +
         SeparatorHint(fields);
}

}  // namespace

std::string RowPlace(std::int64_t row, std::int64_t line) {
  std::string place = "row " + std::to_string(row);
  if (line != row) place += " (line " + std::to_string(line) + ")";
  return place;
}

HeaderSearch::HeaderSearch(ColumnChoices columns) : columns_(std::move(columns)) {}

// A row is kept if it names the most so far; the header row when it names
// every column the import needs, else after the rows looked at, the one kept.
std::optional<TableHeader> HeaderSearch::AddRow(std::int64_t row, std::int64_t line,
                                                std::vector<std::string> fields) {
  std::size_t filled = 0;
  for (const std::string& field : fields) filled += Trimmed(field).empty() ? 0 : 1;
  if (filled == 0) return std::nullopt;
  if (rowsSeen_++ == 0) firstRow_ = row;
  ColumnPlaces places;
  std::size_t named = PlacesOf(fields, columns_, places);
  bool complete = MissingColumns(places).empty();
  // Where no row names more columns, a title of one cell is no header row
  // beside a row of many names.
  if (complete || rowsSeen_ == 1 || named > bestNamed_ ||
      (named == bestNamed_ && filled > bestFilled_)) {
    bestFields_ = std::move(fields);
    bestRow_ = row;
    bestLine_ = line;
    bestNamed_ = named;
    bestFilled_ = filled;
  }
  if (!complete && rowsSeen_ < HeaderSearchRows) return std::nullopt;
  return Judge();
}

TableHeader HeaderSearch::Finish() {
  if (rowsSeen_ != 0) {
    // No row named every column: the one that named most is told what it lacks.
    return Judge();
  }
  TableHeader none;
  none.reasons.emplace_back(
      "no header row: the first row names the columns (question, answer1 to answer4, "
      "correct)");
  return none;
}

// The header row chosen: its columns, or every reason against it.
TableHeader HeaderSearch::Judge() const {
  TableHeader header;
  header.row = bestRow_;
  header.line = bestLine_;
  header.width = bestFields_.size();
  std::string place = RowPlace(bestRow_, bestLine_);
  std::vector<std::string> found;
  std::size_t others = 0;
  PlaceColumns(bestFields_, columns_, place, header, found, others);
  // Where no row names a column, the row judged is only the fullest: it may
  // be a question row below a template's instructions, not a header row.
  bool guessed = bestNamed_ == 0 && rowsSeen_ > 1;
  if (std::optional<std::string> reason =
          ColumnsReason(bestFields_, header.places, place, std::move(found), others, guessed)) {
    header.reasons.push_back(std::move(*reason));
  }
  if (!header.reasons.empty()) return header;
  header.rightAndWrong = RightAndWrong(header.places);
  if (bestRow_ != firstRow_) {
    std::string skipped = firstRow_ + 1 == bestRow_ ? "row " + std::to_string(firstRow_)
                                                    : "rows " + std::to_string(firstRow_) + " to " +
                                                          std::to_string(bestRow_ - 1);
    header.titleNote = skipped + " above the header row (" + place + ") skipped, as a title";
  }
  return header;
}

std::vector<bool> ColumnsImported(const std::vector<std::string>& header,
                                  const ColumnChoices& choices) {
  std::vector<bool> read(header.size(), false);
  std::size_t named = 0;
  for (std::size_t index = 0; index < header.size(); ++index) {
    read[index] = ColumnNamed(header[index], choices).has_value();
    named += read[index] ? 1 : 0;
  }
  // A row that names no more than one ("Questions" as a title) is a title
  // above the header row, not the header row.
  if (named < 2) read.clear();
  return read;
}
