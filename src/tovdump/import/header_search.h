// SPDX-License-Identifier: MIT
// The header row of a table, looked for among its first rows: the first
// that names every column the import needs, or after the first rows with
// something in them, the one that names most, judged for what it lacks. The
// rows above the header row are a title, skipped with a note. The header
// row found gives each column's place among the fields, or the reasons
// against it, each naming its row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tovdump/formats/column_names.h"

// Each column's place among a header row's fields; none where it lacks it.
using ColumnPlaces = std::array<std::optional<std::size_t>, ImportColumns>;

// The header row judged: its columns, or the reasons against it.
struct TableHeader {
  std::int64_t row = 0;
  std::int64_t line = 0;
  ColumnPlaces places;
  std::size_t width = 0;  // the header row's fields
  // The correct column is the right answer, beside wrong1 to wrong3.
  bool rightAndWrong = false;
  // The reasons against the header row, each naming it; the table is
  // refused when there are any.
  std::vector<std::string> reasons;
  // The rows above the header row skipped as a title, told in a note;
  // empty when the header row is the first.
  std::string titleNote;
};

class HeaderSearch {
 public:
  explicit HeaderSearch(ColumnChoices columns);

  // A row of the table's start, its place among all rows, its first line
  // and its fields: the header row judged once it is found, or once the
  // rows it is looked for among are seen; none while it is looked for.
  std::optional<TableHeader> AddRow(std::int64_t row, std::int64_t line,
                                    std::vector<std::string> fields);
  // After the last row, when AddRow judged none: the row that named most
  // columns judged, or the reason that no row has anything in it.
  TableHeader Finish();

 private:
  TableHeader Judge() const;

  ColumnChoices columns_;
  std::size_t rowsSeen_ = 0;  // the rows with something in them
  std::int64_t firstRow_ = 0;
  // The row that names most columns so far.
  std::vector<std::string> bestFields_;
  std::int64_t bestRow_ = 0;
  std::int64_t bestLine_ = 0;
  std::size_t bestNamed_ = 0;
  std::size_t bestFilled_ = 0;  // the fields with something in them
};

// Which of the header row's columns the import reads: those named as one
// of its columns (by a spelling, or by --columns); none (an empty list) when
// the row names fewer than two, as it is then a title above the header row.
std::vector<bool> ColumnsImported(const std::vector<std::string>& header,
                                  const ColumnChoices& choices = {});

// A row as reasons name it: "row 7", with its first line where that is
// another ("row 7 (line 9)", after a field of several lines).
std::string RowPlace(std::int64_t row, std::int64_t line);
