// SPDX-License-Identifier: MIT
#include "tovdump/import/row_import.h"

#include <algorithm>
#include <utility>

#include "tovdump/text/cut_text.h"
#include "tovdump/text/listed_items.h"
#include "tovdump/text/question_wrap.h"
#include "tovdump/workbook/cell_reference.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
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

RowImport::RowImport(const TableHeader& header, ImportedQuestions& questions, ImportErrors& errors,
                     TablePlaces style, const TableReading& reading)
    : questions_(questions),
      errors_(errors),
      style_(style),
      replacements_(reading.replacements),
      correctFromZero_(reading.correctFromZero),
      keepControlBytes_(reading.keepControlBytes),
      places_(header.places),
      rightAndWrong_(header.rightAndWrong),
      width_(header.width),
      columnAt_(header.width, ImportColumns) {
  for (std::size_t column = 0; column < ImportColumns; ++column) {
    if (places_[column]) columnAt_[*places_[column]] = static_cast<std::uint8_t>(column);
  }
}

// A CSV's cell by its row and column letter, a sheet's by its reference.
std::string RowImport::CellPlace(ImportColumn column) const {
  std::string name = " (" + std::string(ImportColumnNames[column]) + ")";
  if (style_ == TablePlaces::Cells) return "cell " + CellReference(*places_[column], row_) + name;
  return RowPlace(row_, line_) + ", column " + ColumnLetters(*places_[column]) + name;
}

void RowImport::StartRow(std::int64_t row, std::int64_t line) {
  row_ = row;
  line_ = line;
  fields_ = 0;
  empty_ = true;
  // A sheet's row ends at its last cell with text: the fields after it are empty.
  cells_ = {};
  typed_.clear();
}

void RowImport::AddField(std::string_view field) {
  if (empty_ && !Trimmed(field).empty()) empty_ = false;
  // Only the control bytes typed are kept: nothing else in the cells is looked at.
  if (keepControlBytes_ && HoldsByteBelowSpaceOrDelete(field)) {
    for (char c : field) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) typed_ += c;
    }
  }
  if (fields_ < width_ && columnAt_[fields_] != ImportColumns) cells_[columnAt_[fields_]] = field;
  ++fields_;
}

void RowImport::Finish() {
  JudgeCountedFromZero();
}

// The two question lines of the row.
bool RowImport::MakeQuestionLines(QuestionGroup& group) {
  if (places_[Question1Column]) {
    bool fine = true;
    for (ImportColumn column : {Question1Column, Question2Column}) {
      std::string& line = group[column == Question1Column ? 0 : 1];
      if (Failure why = MakeField(cells_[column], QuestionLineKind, line, replacements_)) {
        errors_.AddAgainstQuestion(CellPlace(column) + ": " + why.Cause());
        fine = false;
      }
    }
    return fine;
  }
  std::string_view text = cells_[QuestionColumn];
  std::size_t lineBreak = FindLineBreak(text);
  if (lineBreak != std::string_view::npos) {
    // A line break chooses the break between the two lines itself.
    std::size_t second = lineBreak + (text.substr(lineBreak, 2) == "\r\n" ? 2 : 1);
    Failure why = MakeField(text.substr(0, lineBreak), QuestionLineKind, group[0], replacements_);
    if (!why) why = MakeField(text.substr(second), QuestionLineKind, group[1], replacements_);
    if (why)
      errors_.AddAgainstQuestion(CellPlace(QuestionColumn) + ": with its line break, " +
                                 why.Cause());
    return !why;
  }
  std::string& bytes = unwrapped_;
  Failure why = ConvertImportText(WithoutTrailingBlanks(text), bytes, replacements_);
  if (!why) bytes.erase(WithoutTrailingBlanks(bytes).size());
  if (!why) why = WrapQuestion(bytes, QuestionLineKind.width, group[0], group[1]);
  if (why) {
    errors_.AddAgainstQuestion(CellPlace(QuestionColumn) + ": " + why.Cause());
    return false;
  }
  return true;
}

// The answer that the correct cell names, 1 to 4; 0 after noting why none.
int RowImport::CorrectAnswer() {
  std::string_view cell = cells_[CorrectColumn];
  std::string_view given = Trimmed(cell);
  bool zeroToThree = given.size() == 1 && given[0] >= '0' && given[0] <= '3';
  if (!given.empty() && !zeroToThree) correctZeroToThree_ = false;
  int byPlace = AnswerByPlace(given, correctFromZero_);
  std::array<int, 4> byText{};
  std::size_t texts = 0;
  std::string_view named = WithoutTrailingBlanks(cell);
  for (int answer = 1; answer <= 4; ++answer) {
    std::string_view text = WithoutTrailingBlanks(cells_[Answer1Column + answer - 1]);
    if (!text.empty() && text == named) byText[texts++] = answer;
  }
  auto place = [&] { return CellPlace(CorrectColumn) + ": "; };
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
void RowImport::RefuseCorrectCell(std::string_view cell, std::string_view given) {
  bool digit = given.size() == 1 && given[0] >= '0' && given[0] <= '9';
  if (given == "0" && !correctFromZero_) {
    zeroRows_.push_back(row_);
    // With --skip-unfit a question's reasons go with the questions left out.
    zeroErrors_.push_back(errors_.skipUnfit ? errors_.leftOut.size() : errors_.first.size());
  }
  if (digit && correctFromZero_) {
    errors_.AddAgainstQuestion(
        CellPlace(CorrectColumn) + ": \"" + std::string(cell) +
        "\" names no answer counted from 0, as --correct-from-zero reads the column; "
        "write 0 to 3");
    return;
  }
  errors_.AddAgainstQuestion(
      CellPlace(CorrectColumn) + ": " +
      (given.empty() ? std::string("is empty") : "\"" + CutText(cell) + "\" names no answer") +
      "; write 1 to 4, A to D, or the exact text of one of the answers");
}

// A correct column that holds only 0 to 3, a 0 among them, counts the
// answers from 0: its rows of 1 to 3 would import with the answer before
// the meant one starred, so the column is refused in one reason in place of
// one for each 0, with the option that reads it so.
void RowImport::JudgeCountedFromZero() {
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
  std::string column = ColumnLetters(*places_[CorrectColumn]);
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
bool RowImport::EndRow() {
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
    errors_.AddAgainstQuestion(RowPlace(row_, line_) + ": " + std::to_string(fields_) +
                               (fields_ == 1 ? " field" : " fields") + ", but the header row has " +
                               std::to_string(width_));
    errors_.QuestionLeftOut();
    return true;
  }
  if (questions_.size() == MostImportedQuestions) {
    errors_.Add(RowPlace(row_, line_) + ": question 32768; a database holds at most 32767");
    return false;
  }
  // One group for every row, whose lines keep their room from row to row.
  QuestionGroup& group = group_;
  bool fine = MakeQuestionLines(group);
  // A right answer beside wrong ones: the right one first, as answer 1.
  constexpr std::array<ImportColumn, 4> ByPlace{Answer1Column, Answer2Column, Answer3Column,
                                                Answer4Column};
  constexpr std::array<ImportColumn, 4> RightThenWrong{CorrectColumn, Wrong1Column, Wrong2Column,
                                                       Wrong3Column};
  const std::array<ImportColumn, 4>& answerColumns = rightAndWrong_ ? RightThenWrong : ByPlace;
  for (int answer = 0; answer < 4; ++answer) {
    ImportColumn column = answerColumns[static_cast<std::size_t>(answer)];
    if (Failure why = MakeField(cells_[column], AnswerKind,
                                group[2 + static_cast<std::size_t>(answer)], replacements_)) {
      errors_.AddAgainstQuestion(CellPlace(column) + ": " + why.Cause());
      fine = false;
    }
  }
  int correct = rightAndWrong_ ? 1 : CorrectAnswer();
  if (rightAndWrong_ && Trimmed(cells_[CorrectColumn]).empty()) {
    errors_.AddAgainstQuestion(CellPlace(CorrectColumn) +
                               ": is empty; it holds the right answer's text");
    correct = 0;
  }
  if (!fine || correct == 0) {
    errors_.QuestionLeftOut();
    return true;
  }
  group[6].assign(1, static_cast<char>('0' + correct));
  questions_.push_back(group);
  found_.rows.push_back(row_);
  // The cells are only ever looked at for the control bytes they hold.
  if (keepControlBytes_) found_.cells.emplace_back(typed_);
  return true;
}
