// SPDX-License-Identifier: MIT
#include "tovdump/import/table_import.h"

#include <string>
#include <utility>

#include "tovdump/text/cut_text.h"
#include "tovdump/text/listed_items.h"
#include "tovdump/text/question_wrap.h"
#include "tovdump/workbook/cell_reference.h"

namespace {

using Column = TableImport::Column;

static_assert(static_cast<int>(TableImport::Columns) == static_cast<int>(ImportColumns));
constexpr const std::array<std::string_view, ImportColumns>& ColumnNames = ImportColumnNames;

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

using Places = std::array<std::optional<std::size_t>, TableImport::Columns>;

// The columns a row names, each at its first place, and how many fields name one.
std::size_t PlacesOf(const std::vector<std::string>& fields, const ColumnChoices& choices,
                     Places& places) {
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
bool RightAndWrong(const Places& places) {
  bool wrong = places[Column::Wrong1] || places[Column::Wrong2] || places[Column::Wrong3];
  bool answers = places[Column::Answer1] || places[Column::Answer2] || places[Column::Answer3] ||
                 places[Column::Answer4];
  return wrong && !answers;
}

// The columns a header row lacks, by their names.
std::vector<std::string> MissingColumns(const Places& places) {
  std::vector<std::string> missing;
  if (!places[Column::Question] && !(places[Column::Question1] && places[Column::Question2])) {
    missing.push_back(places[Column::Question1]   ? "question2"
                      : places[Column::Question2] ? "question1"
                                                  : "question (or question1 and question2)");
  }
  bool rightAndWrong = RightAndWrong(places);
  for (Column column : {Column::Answer1, Column::Answer2, Column::Answer3, Column::Answer4,
                        Column::Correct, Column::Wrong1, Column::Wrong2, Column::Wrong3}) {
    bool wanted = column == Column::Correct ||
                  (rightAndWrong ? column >= Column::Wrong1 : column <= Column::Answer4);
    if (wanted && !places[column]) missing.emplace_back(ColumnNames[column]);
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

// Whether `text` holds a byte under 0x20 or DEL: each byte looked at
// without a branch, so that most fields are passed in one quick loop.
bool HoldsByteBelowSpaceOrDelete(std::string_view text) {
  unsigned char found = 0;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    found |= static_cast<unsigned char>((byte < 0x20) | (byte == 0x7F));
  }
  return found != 0;
}

// The answer a correct cell names by its place: 1 to 4 (0 to 3 when the
// column counts from 0, as a program's list indices do), or A to D in
// either case; 0 for none.
int AnswerByPlace(std::string_view given, bool fromZero) {
  if (given.size() != 1) return 0;
  char c = given[0];
  if (c >= '0' && c <= '9') {
    int answer = c - '0' + (fromZero ? 1 : 0);
    return answer >= 1 && answer <= 4 ? answer : 0;
  }
  if (c >= 'A' && c <= 'D') return c - 'A' + 1;
  if (c >= 'a' && c <= 'd') return c - 'a' + 1;
  return 0;
}

}  // namespace

TableImport::TableImport(ImportedQuestions& questions, ImportErrors& errors,
                         std::vector<std::int64_t>* questionRows,
                         std::vector<std::string>* questionCells, TablePlaces style,
                         TableReading reading)
    : questions_(questions),
      errors_(errors),
      questionRows_(questionRows),
      questionCells_(questionCells),
      style_(style),
      reading_(std::move(reading)) {
  questions_.clear();
  if (questionRows_ != nullptr) questionRows_->clear();
  if (questionCells_ != nullptr) questionCells_->clear();
}

std::string TableImport::RowPlace() const {
  std::string place = "row " + std::to_string(row_);
  if (line_ != row_) place += " (line " + std::to_string(line_) + ")";
  return place;
}

// A CSV's cell by its row and column letter, a sheet's by its reference.
std::string TableImport::CellPlace(Column column) const {
  std::string name = " (" + std::string(ColumnNames[column]) + ")";
  if (style_ == TablePlaces::Cells) return "cell " + CellReference(*places_[column], row_) + name;
  return RowPlace() + ", column " + ColumnLetters(*places_[column]) + name;
}

void TableImport::StartRow(std::int64_t row, std::int64_t line) {
  row_ = row;
  line_ = line;
  fields_ = 0;
  empty_ = true;
  // A sheet's row ends at its last cell with text: the fields after it are empty.
  cells_ = {};
  typed_.clear();
}

void TableImport::AddField(std::string_view field) {
  if (done_) return;
  if (header_) {
    headerFields_.emplace_back(field);
  } else {
    if (empty_ && !Trimmed(field).empty()) empty_ = false;
    // Only the control bytes typed are kept: nothing else in the cells is looked at.
    if (questionCells_ != nullptr && HoldsByteBelowSpaceOrDelete(field)) {
      for (char c : field) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) typed_ += c;
      }
    }
    if (fields_ < width_ && columnAt_[fields_] != Columns) cells_[columnAt_[fields_]] = field;
  }
  ++fields_;
}

bool TableImport::EndRow() {
  if (done_) return false;
  if (header_) return EndHeaderRow();
  return EndQuestionRow();
}

bool TableImport::AddRow(const CsvRow& row) {
  StartRow(row.row, row.line);
  for (const std::string& field : row.fields) AddField(field);
  return EndRow();
}

void TableImport::Finish() {
  JudgeCountedFromZero();
  if (!header_ || done_) return;
  if (headerRowsSeen_ != 0) {
    // No row named every column: the one that named most is told what it lacks.
    JudgeHeader();
    return;
  }
  errors_.Add(
      "no header row: the first row names the columns (question, answer1 to answer4, "
      "correct)");
}

// A row while the header row is looked for: the header row when it names
// every column the import needs; else kept if it names the most so far, and
// after the rows looked at, the one that named most is judged.
bool TableImport::EndHeaderRow() {
  std::vector<std::string> fields = std::move(headerFields_);
  headerFields_.clear();
  std::size_t filled = 0;
  for (const std::string& field : fields) filled += Trimmed(field).empty() ? 0 : 1;
  if (filled == 0) return true;
  if (headerRowsSeen_++ == 0) firstRow_ = row_;
  Places places;
  std::size_t named = PlacesOf(fields, reading_.columns, places);
  bool complete = MissingColumns(places).empty();
  // Where no row names more columns, a title of one cell is no header row
  // beside a row of many names.
  if (complete || headerRowsSeen_ == 1 || named > bestNamed_ ||
      (named == bestNamed_ && filled > bestFilled_)) {
    bestFields_ = std::move(fields);
    bestRow_ = row_;
    bestLine_ = line_;
    bestNamed_ = named;
    bestFilled_ = filled;
  }
  if (!complete && headerRowsSeen_ < HeaderSearchRows) return true;
  return JudgeHeader();
}

// The columns of the chosen header row put in their places; `found` gets
// the columns as a reason shows them: each one the import reads, and of the
// others the first ones, so that it stays a line to read whatever the
// header holds; `others` counts the columns left alone.
void TableImport::PlaceHeaderColumns(std::vector<std::string>& found, std::size_t& others) {
  for (std::size_t index = 0; index < bestFields_.size(); ++index) {
    std::optional<ImportColumn> named = ColumnNamed(bestFields_[index], reading_.columns);
    std::string name(Trimmed(bestFields_[index]));
    if (name.size() > ShownNameLength) name = name.substr(0, ShownNameLength) + "...";
    if (!named) {
      if (!name.empty() && others++ < ShownColumns) {
        found.push_back(name + " (" + ColumnLetters(index) + ", left alone)");
      }
      continue;
    }
    auto column = static_cast<Column>(*named);
    bool ownName = HeaderKey(name) == ColumnNames[column];
    found.push_back(name + " (" + ColumnLetters(index) +
                    (ownName ? "" : ", " + std::string(ColumnNames[column])) + ")");
    if (places_[column]) {
      errors_.Add(RowPlace() + ": columns " + ColumnLetters(*places_[column]) + " and " +
                  ColumnLetters(index) + " are both named " + std::string(ColumnNames[column]));
    }
    places_[column] = index;
  }
}

// The reasons against the header's columns as a whole: both forms of the
// question, or in one reason the columns it lacks, with those it has.
void TableImport::JudgeHeaderColumns(std::vector<std::string> found, std::size_t others) {
  if (places_[Question] && (places_[Question1] || places_[Question2])) {
    errors_.Add(RowPlace() +
                ": the header row names both question and question1/question2; use one or the "
                "other");
    return;
  }
  std::vector<std::string> missing = MissingColumns(places_);
  if (missing.empty()) return;
  if (others > ShownColumns) found.push_back(std::to_string(others - ShownColumns) + " more");
  // Where no row names a column, the row judged is only the fullest: it may
  // be a question row below a template's instructions, not a header row.
  bool guessed = bestNamed_ == 0 && headerRowsSeen_ > 1;
  errors_.Add(RowPlace() +
              (guessed ? ", the fullest of the first rows (none of which names a column the "
                         "import reads), taken for the header row, has no column "
                       : ": the header row has no column ") +
              Listed(missing) + "; it has " +
              (found.empty() ? std::string("no names") : Listed(found)) +
              "; the import needs question (or question1 and question2), answer1 to answer4 "
              "and correct (or correct, the right answer, beside wrong1 to wrong3), in any case, "
              "blanks, _ and - aside (\"Question text\", \"Answer "
              "A\", \"Option 1\", \"Choice a\", \"Correct Answer\" and \"Key\" too), or "
              "--columns " +
              missing.front().substr(0, missing.front().find(' ')) + "=HEADER to name any other" +
              SeparatorHint(bestFields_));
}

// The rows above the header row, skipped as a title, told in a note.
void TableImport::NoteSkippedTitle() {
  if (bestRow_ == firstRow_ || reading_.notes == nullptr) return;
  std::string skipped = firstRow_ + 1 == bestRow_ ? "row " + std::to_string(firstRow_)
                                                  : "rows " + std::to_string(firstRow_) + " to " +
                                                        std::to_string(bestRow_ - 1);
  reading_.notes->push_back(skipped + " above the header row (" + RowPlace() +
                            ") skipped, as a title");
}

// The header row chosen: its columns, or every reason against it.
bool TableImport::JudgeHeader() {
  header_ = false;
  std::int64_t row = row_;
  std::int64_t line = line_;
  row_ = bestRow_;
  line_ = bestLine_;
  places_ = {};
  std::vector<std::string> found;
  std::size_t others = 0;
  PlaceHeaderColumns(found, others);
  JudgeHeaderColumns(std::move(found), others);
  if (!errors_.Empty()) {
    done_ = true;
    return false;
  }
  NoteSkippedTitle();
  rightAndWrong_ = RightAndWrong(places_);
  if (rightAndWrong_ && reading_.rightFirst != nullptr) *reading_.rightFirst = true;
  width_ = bestFields_.size();
  columnAt_.assign(width_, Columns);
  for (std::size_t column = 0; column < Columns; ++column) {
    if (places_[column]) columnAt_[*places_[column]] = static_cast<std::uint8_t>(column);
  }
  row_ = row;
  line_ = line;
  return true;
}

// The two question lines of the row.
bool TableImport::MakeQuestionLines(QuestionGroup& group) {
  if (places_[Question1]) {
    bool fine = true;
    for (Column column : {Question1, Question2}) {
      std::string& line = group[column == Question1 ? 0 : 1];
      if (Failure why = MakeField(cells_[column], QuestionLineKind, line, reading_.replacements)) {
        errors_.AddAgainstQuestion(CellPlace(column) + ": " + why.Cause());
        fine = false;
      }
    }
    return fine;
  }
  std::string_view text = cells_[Question];
  std::size_t lineBreak = FindLineBreak(text);
  if (lineBreak != std::string_view::npos) {
    // A line break chooses the break between the two lines itself.
    std::size_t second = lineBreak + (text.substr(lineBreak, 2) == "\r\n" ? 2 : 1);
    Failure why =
        MakeField(text.substr(0, lineBreak), QuestionLineKind, group[0], reading_.replacements);
    if (!why)
      why = MakeField(text.substr(second), QuestionLineKind, group[1], reading_.replacements);
    if (why)
      errors_.AddAgainstQuestion(CellPlace(Question) + ": with its line break, " + why.Cause());
    return !why;
  }
  std::string& bytes = unwrapped_;
  Failure why = ConvertImportText(WithoutTrailingBlanks(text), bytes, reading_.replacements);
  if (!why) bytes.erase(WithoutTrailingBlanks(bytes).size());
  if (!why) why = WrapQuestion(bytes, QuestionLineKind.width, group[0], group[1]);
  if (why) {
    errors_.AddAgainstQuestion(CellPlace(Question) + ": " + why.Cause());
    return false;
  }
  return true;
}

// The answer that the correct cell names, 1 to 4; 0 after noting why none.
int TableImport::CorrectAnswer() {
  std::string_view cell = cells_[Correct];
  std::string_view given = Trimmed(cell);
  bool zeroToThree = given.size() == 1 && given[0] >= '0' && given[0] <= '3';
  if (!given.empty() && !zeroToThree) correctZeroToThree_ = false;
  int byPlace = AnswerByPlace(given, reading_.correctFromZero);
  std::array<int, 4> byText{};
  std::size_t texts = 0;
  std::string_view named = WithoutTrailingBlanks(cell);
  for (int answer = 1; answer <= 4; ++answer) {
    std::string_view text = WithoutTrailingBlanks(cells_[Answer1 + answer - 1]);
    if (!text.empty() && text == named) byText[texts++] = answer;
  }
  auto place = [&] { return CellPlace(Correct) + ": "; };
  if (texts > 1) {
    errors_.AddAgainstQuestion(
        place() + "\"" + CutText(cell) + "\" is the text of answers " + std::to_string(byText[0]) +
        " and " + std::to_string(byText[1]) +
        " alike; write the correct one's number (1 to 4) or letter (A to D)");
    return 0;
  }
  if (byPlace != 0 && texts != 0 && byText[0] != byPlace) {
    // The cell is a place and another answer's text: the other form of the
    // place says which is meant.
    bool letter = given[0] >= 'A';
    auto form = [&](int answer) {
      return std::string(1, static_cast<char>((letter ? '0' : 'A') + answer - (letter ? 0 : 1)));
    };
    errors_.AddAgainstQuestion(place() + "\"" + CutText(cell) + "\" could be answer " +
                               std::to_string(byPlace) + " (by its place) or answer " +
                               std::to_string(byText[0]) + " (by its text); write " +
                               form(byPlace) + " for answer " + std::to_string(byPlace) + ", or " +
                               form(byText[0]) + " for answer " + std::to_string(byText[0]));
    return 0;
  }
  if (byPlace != 0) return byPlace;
  if (texts != 0) return byText[0];
  RefuseCorrectCell(cell, given);
  return 0;
}

// The reason against a correct cell that names no answer; a 0 is kept
// apart, as the column may count from 0 (JudgeCountedFromZero).
void TableImport::RefuseCorrectCell(std::string_view cell, std::string_view given) {
  bool digit = given.size() == 1 && given[0] >= '0' && given[0] <= '9';
  if (given == "0" && !reading_.correctFromZero) {
    zeroRows_.push_back(row_);
    // With --skip-unfit a question's reasons go with the questions left out.
    zeroErrors_.push_back(errors_.skipUnfit ? errors_.leftOut.size() : errors_.first.size());
  }
  if (digit && reading_.correctFromZero) {
    errors_.AddAgainstQuestion(
        CellPlace(Correct) + ": \"" + std::string(cell) +
        "\" names no answer counted from 0, as --correct-from-zero reads the column; "
        "write 0 to 3");
    return;
  }
  errors_.AddAgainstQuestion(
      CellPlace(Correct) + ": " +
      (given.empty() ? std::string("is empty") : "\"" + CutText(cell) + "\" names no answer") +
      "; write 1 to 4, A to D, or the exact text of one of the answers");
}

// A correct column that holds only 0 to 3, a 0 among them, counts the
// answers from 0: its rows of 1 to 3 would import with the answer before
// the meant one starred, so the column is refused in one reason in place of
// one for each 0, with the option that reads it so.
void TableImport::JudgeCountedFromZero() {
  if (zeroRows_.empty() || !correctZeroToThree_) return;
  // The reasons of the rows of 0 are taken back: the column's one reason
  // stands for them, and refuses the table even with --skip-unfit.
  std::vector<std::string>& reasons = errors_.skipUnfit ? errors_.leftOut : errors_.first;
  std::size_t firstError = errors_.skipUnfit ? errors_.first.size() : zeroErrors_.front();
  std::vector<std::string> kept;
  std::size_t next = 0;
  for (std::size_t at = 0; at < reasons.size(); ++at) {
    if (next < zeroErrors_.size() && zeroErrors_[next] == at) {
      ++next;
      continue;
    }
    kept.push_back(std::move(reasons[at]));
  }
  reasons = std::move(kept);
  if (errors_.skipUnfit) {
    errors_.questionsLeftOut -= zeroRows_.size();
  } else {
    errors_.count -= zeroRows_.size();
  }
  constexpr std::size_t ShownRows = 5;
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < zeroRows_.size() && at < ShownRows; ++at) {
    rows.push_back(std::to_string(zeroRows_[at]));
  }
  if (zeroRows_.size() > ShownRows)
    rows.push_back(std::to_string(zeroRows_.size() - ShownRows) + " more");
  std::string column = ColumnLetters(*places_[Correct]);
  std::string reason = "column " + column +
                       " (correct) counts the answers from 0: it holds 0 to 3, never 4, and 0 in " +
                       (zeroRows_.size() == 1 ? "row " : "rows ") + Listed(rows) +
                       "; give --correct-from-zero to read 0 as answer 1 and 3 as answer 4";
  errors_.first.insert(errors_.first.begin() +
                           static_cast<std::ptrdiff_t>(std::min(firstError, errors_.first.size())),
                       std::move(reason));
  ++errors_.count;
  zeroRows_.clear();
}

// A row after the header row: the question it makes, or the reasons against it.
bool TableImport::EndQuestionRow() {
  if (empty_) return true;
  if (style_ == TablePlaces::Cells && fields_ > width_) {
    errors_.AddAgainstQuestion("cell " + CellReference(fields_ - 1, row_) +
                               ": text right of the header row's last column, " +
                               ColumnLetters(width_ - 1) +
                               "; name its column in the header row, or clear it");
    errors_.QuestionLeftOut();
    return true;
  }
  if (style_ == TablePlaces::RowsAndColumns && fields_ != width_) {
    errors_.AddAgainstQuestion(RowPlace() + ": " + std::to_string(fields_) +
                               (fields_ == 1 ? " field" : " fields") + ", but the header row has " +
                               std::to_string(width_));
    errors_.QuestionLeftOut();
    return true;
  }
  if (questions_.size() == MostImportedQuestions) {
    errors_.Add(RowPlace() + ": question 32768; a database holds at most 32767");
    done_ = true;
    return false;
  }
  // One group for every row, whose lines keep their room from row to row.
  QuestionGroup& group = group_;
  bool fine = MakeQuestionLines(group);
  // A right answer beside wrong ones: the right one first, as answer 1.
  constexpr std::array<Column, 4> ByPlace{Answer1, Answer2, Answer3, Answer4};
  constexpr std::array<Column, 4> RightThenWrong{Correct, Wrong1, Wrong2, Wrong3};
  const std::array<Column, 4>& answerColumns = rightAndWrong_ ? RightThenWrong : ByPlace;
  for (int answer = 0; answer < 4; ++answer) {
    Column column = answerColumns[static_cast<std::size_t>(answer)];
    if (Failure why =
            MakeField(cells_[column], AnswerKind, group[2 + static_cast<std::size_t>(answer)],
                      reading_.replacements)) {
      errors_.AddAgainstQuestion(CellPlace(column) + ": " + why.Cause());
      fine = false;
    }
  }
  int correct = rightAndWrong_ ? 1 : CorrectAnswer();
  if (rightAndWrong_ && Trimmed(cells_[Correct]).empty()) {
    errors_.AddAgainstQuestion(CellPlace(Correct) + ": is empty; it holds the right answer's text");
    correct = 0;
  }
  if (!fine || correct == 0) {
    errors_.QuestionLeftOut();
    return true;
  }
  group[6].assign(1, static_cast<char>('0' + correct));
  questions_.push_back(group);
  if (questionRows_ != nullptr) questionRows_->push_back(row_);
  // The cells are only ever looked at for the control bytes they hold.
  if (questionCells_ != nullptr) questionCells_->emplace_back(typed_);
  return true;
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

void ImportTable(const std::vector<CsvRow>& rows, ImportedQuestions& questions,
                 ImportErrors& errors, std::vector<std::int64_t>* questionRows, TablePlaces style,
                 TableReading reading) {
  TableImport table(questions, errors, questionRows, nullptr, style, std::move(reading));
  for (const CsvRow& row : rows) {
    if (!table.AddRow(row)) break;
  }
  table.Finish();
}
