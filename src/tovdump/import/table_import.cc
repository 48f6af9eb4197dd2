// SPDX-License-Identifier: MIT
#include "tovdump/import/table_import.h"

#include <utility>

// Feeds a table row by row through two phases behind the same calls: fields are copied for the
// header search until a header row is accepted, then each call passes to the row importer. Once
// done_ is set, by a refused header or a row importer that wants no more, later fields are dropped
// and EndRow stays false. TakeFound comes last, as it moves the results out.
TableImport::TableImport(ImportedQuestions& questions, ImportErrors& errors, TablePlaces style,
                         TableReading reading)
    : questions_(questions),
      errors_(errors),
      style_(style),
      reading_(std::move(reading)),
      search_(reading_.columns) {
  questions_.clear();
}

void TableImport::StartRow(std::int64_t row, std::int64_t line) {
  if (rows_) {
    rows_->StartRow(row, line);
    return;
  }
  row_ = row;
  line_ = line;
  headerFields_.clear();
}

void TableImport::AddField(std::string_view field) {
  if (done_) return;
  if (rows_) {
    rows_->AddField(field);
  } else {
    // Copied, as a field is valid only until its row ends.
    headerFields_.emplace_back(field);
  }
}

bool TableImport::EndRow() {
  if (done_) return false;
  if (rows_) {
    done_ = !rows_->EndRow();
    return !done_;
  }
  std::optional<TableHeader> header = search_.AddRow(row_, line_, std::move(headerFields_));
  headerFields_.clear();
  return !header || StartQuestions(*header);
}

bool TableImport::AddRow(const CsvRow& row) {
  StartRow(row.row, row.line);
  for (const std::string& field : row.fields) AddField(field);
  return EndRow();
}

void TableImport::Finish() {
  if (rows_) {
    rows_->Finish();
    return;
  }
  // When done_ is set the header was already refused, and a second verdict could repeat its
  // reasons.
  if (!done_) StartQuestions(search_.Finish());
}

TableFound TableImport::TakeFound() {
  if (rows_) found_.questions = rows_->TakeRows();
  return std::move(found_);
}

// The header row judged: its reasons refuse the table, else the rows below
// it are made into questions.
bool TableImport::StartQuestions(const TableHeader& header) {
  for (const std::string& reason : header.reasons) errors_.Add(reason);
  // Looks at the caller's whole list, so a reason from before this table stops it too.
  if (!errors_.Empty()) {
    done_ = true;
    return false;
  }
  if (!header.titleNote.empty()) found_.notes.push_back(header.titleNote);
  if (header.rightAndWrong) found_.answerOrder = AnswerOrder::RightFirst;
  // RowImport copies the header's places and width, so the header may be the caller's local.
  rows_.emplace(header, questions_, errors_, style_, reading_);
  return true;
}

TableFound ImportTable(const std::vector<CsvRow>& rows, ImportedQuestions& questions,
                       ImportErrors& errors, TablePlaces style, TableReading reading) {
  TableImport table(questions, errors, style, std::move(reading));
  for (const CsvRow& row : rows) {
    if (!table.AddRow(row)) break;
  }
  // Needed after a break too: the correct column is judged here over the rows read.
  table.Finish();
  return table.TakeFound();
}
