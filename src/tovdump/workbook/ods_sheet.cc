// SPDX-License-Identifier: MIT
#include "tovdump/workbook/ods_sheet.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "tovdump/text/cut_text.h"
#include "tovdump/workbook/cell_reference.h"
#include "tovdump/workbook/general_number.h"
#include "tovdump/workbook/sheet_builder.h"
#include "tovdump/workbook/sheet_choice.h"
#include "tovdump/workbook/unreadable_cell.h"
#include "tovdump/workbook/xml_part.h"

namespace {

// Reads an OpenDocument spreadsheet's content in one pass and hands the cells of one sheet to a
// builder that fills the table. Elements arrive through Start, Text and End, and a running depth
// tells which open element an end belongs to. A cell's text is gathered until its end, judged by
// ShownText and held in the row's list; the row's end writes that list out, as often as the row
// and its cells repeat. Table names are collected on the way, so that ReadOdsSheet can explain a
// sheet that was not found.
constexpr char ContentPart[] = "content.xml";
constexpr char OfficeSpace[] = "opendocument:xmlns:office:1.0";
constexpr char TableSpace[] = "opendocument:xmlns:table:1.0";
constexpr char TextSpace[] = "opendocument:xmlns:text:1.0";

// Whether `name` is the element `local` of the namespace `space`. Each call
// gives a parsed name, a namespace constant and a literal, which read apart.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
bool Is(std::string_view name, std::string_view space, std::string_view local) {
  // Names come as the namespace, a bar and the local name. The namespace is matched by its end, so
  // whatever stands before "opendocument" does not matter.
  std::size_t mark = name.rfind('|');
  return mark != std::string_view::npos && name.substr(mark + 1) == local &&
         name.substr(0, mark).ends_with(space);
}

// More repeats than any spreadsheet has rows or columns; a larger count is
// taken as this one, which keeps the sums of rows and columns far from overflow.
constexpr std::size_t MostRepeats = std::size_t{1} << 31;

// A repeat count; 1 when none is given.
std::size_t Repeats(const char* text) {
  if (text == nullptr) return 1;
  std::string_view digits = text;
  std::size_t value = 0;
  auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars leaves `value` alone when the count is too large, so without this case it would
  // still be 0 and be taken as 1.
  if (read.ec == std::errc::result_out_of_range) return MostRepeats;
  if (read.ec != std::errc{} || value == 0) return 1;
  return std::min(value, MostRepeats);
}

// The value types whose shown text is a format's own.
struct TypeWithoutText {
  std::string_view type;
  UnreadableCell why;
};

constexpr TypeWithoutText TypesWithoutText[] = {
    {"date", UnreadableCell::Date},
    {"time", UnreadableCell::Date},
    {"percentage", UnreadableCell::Percentage},
    {"currency", UnreadableCell::Currency},
    {"error", UnreadableCell::ErrorValue},
};

// The tables of the content, and the cells of the one chosen.
class ContentReader : public XmlReader {
 public:
  ContentReader(const std::string& wanted, const WorkbookLimits& limits,
                const ColumnsRead& columnsRead, SheetTable& table)
      : wanted_(wanted), limits_(limits), table_(table), builder_(table, limits, columnsRead) {}

  std::vector<std::string> names;  // the tables' names, in order
  bool found = false;

  void Start(std::string_view name, const char** attributes) override {
    ++depth_;
    if (Is(name, TableSpace, "table")) {
      StartTable(attributes);
    } else if (!inChosen_) {
      return;
    } else if (Is(name, TableSpace, "table-row")) {
      rowRepeats_ = Repeats(FindAttributeIn(attributes, TableSpace, "number-rows-repeated"));
      cells_.clear();
      rowBytes_ = 0;
      column_ = 0;
    } else if (Is(name, TableSpace, "table-cell") || Is(name, TableSpace, "covered-table-cell")) {
      StartCell(attributes);
    } else if (cellDepth_ != 0 && Is(name, TextSpace, "p") && depth_ == cellDepth_ + 1) {
      if (paragraphs_++ > 0) text_ += '\n';
      paragraphDepth_ = depth_;
    } else if (paragraphDepth_ != 0) {
      if (Is(name, TextSpace, "s")) {
        AddSpaces(Repeats(FindAttributeIn(attributes, TextSpace, "c")));
      } else if (Is(name, TextSpace, "tab")) {
        text_ += '\t';
      } else if (Is(name, TextSpace, "line-break")) {
        text_ += '\n';
      } else if (Is(name, OfficeSpace, "annotation") || Is(name, TextSpace, "note")) {
        if (skipDepth_ == 0) skipDepth_ = depth_;
      }
    }
  }

  void End(std::string_view name) override {
    if (skipDepth_ == depth_) skipDepth_ = 0;
    if (paragraphDepth_ == depth_) paragraphDepth_ = 0;
    if (inChosen_) {
      if (cellDepth_ == depth_) {
        EndCell();
      } else if (Is(name, TableSpace, "table-row")) {
        EndRow();
      } else if (Is(name, TableSpace, "table") && depth_ == tableDepth_) {
        inChosen_ = false;
        // The chosen sheet is all the import reads; an empty one is told with
        // the names of the others, so they are read on for their names.
        if (!table_.rows.empty() || !table_.problems.empty()) Stop();
      }
    }
    --depth_;
  }

  void Text(std::string_view text) override {
    if (paragraphDepth_ == 0 || skipDepth_ != 0) return;
    if (text_.size() + text.size() > limits_.cellBytes) {
      TooLong();
      return;
    }
    text_.append(text);
  }

 private:
  struct Cell {
    std::size_t column;
    std::size_t repeats;
    std::string text;
  };

  // Called for tables outside the chosen one too, as `names` needs them. With no sheet wanted the
  // first table is taken; otherwise ChooseSheet is asked about this one name alone, and no failure
  // means it matches.
  void StartTable(const char** attributes) {
    const char* name = FindAttributeIn(attributes, TableSpace, "name");
    names.emplace_back(name == nullptr ? "" : name);
    if (found) return;
    std::size_t chosen = 0;
    bool first = wanted_.empty() && names.size() == 1;
    if (first || (!wanted_.empty() && !ChooseSheet({names.back()}, wanted_, chosen))) {
      found = true;
      inChosen_ = true;
      tableDepth_ = depth_;
      table_.sheet = names.back();
      row_ = 0;
    }
  }

  void StartCell(const char** attributes) {
    cellDepth_ = depth_;
    paragraphs_ = 0;
    text_.clear();
    cellRepeats_ = Repeats(FindAttributeIn(attributes, TableSpace, "number-columns-repeated"));
    type_.clear();
    for (const char** at = attributes; *at != nullptr; at += 2) {
      if (LocalName(*at) != "value-type") continue;
      // A second value type, of LibreOffice's own, says "error" where the
      // office one still says "float".
      if (type_.empty() || std::string_view(at[1]) == "error") type_ = at[1];
    }
    const char* value = FindAttributeIn(attributes, OfficeSpace, "value");
    value_ = value == nullptr ? "" : value;
    const char* truth = FindAttributeIn(attributes, OfficeSpace, "boolean-value");
    truth_ = truth == nullptr ? "" : truth;
    const char* stringValue = FindAttributeIn(attributes, OfficeSpace, "string-value");
    // Kept apart from the value because an empty string-value still replaces the paragraphs' text
    // in ShownText.
    hasStringValue_ = stringValue != nullptr;
    stringValue_ = hasStringValue_ ? stringValue : "";
    hasFormula_ = FindAttributeIn(attributes, TableSpace, "formula") != nullptr;
  }

  // A run of spaces is counted against the part's bound before it is made:
  // a few bytes of XML can ask for two thousand million.
  void AddSpaces(std::size_t spaces) {
    if (spaces > limits_.cellBytes - std::min(text_.size(), limits_.cellBytes)) {
      TooLong();
      return;
    }
    text_.append(spaces, ' ');
  }

  void TooLong() {
    Stop(builder_.Where() + " has cell " + CellReference(column_, row_ + 1) + TooLongCell(limits_));
  }

  void EndCell() {
    cellDepth_ = 0;
    std::string shown;
    if (ShownText(shown) && !shown.empty()) {
      // The row's cells are held until it ends: their texts are bounded too.
      rowBytes_ += shown.size();
      if (rowBytes_ > limits_.partBytes) {
        Stop(builder_.Where() + " holds more than " +
             std::to_string(limits_.partBytes / (1024 * 1024)) +
             " MiB of text in one row, far more than a question bank needs");
        return;
      }
      cells_.push_back({column_, cellRepeats_, std::move(shown)});
    }
    column_ += cellRepeats_;
  }

  void EndRow() {
    if (cells_.empty()) {
      // Empty rows, however many, are only counted.
      row_ += static_cast<std::int64_t>(rowRepeats_);
      return;
    }
    // A row repeated past the bound stops the reading at the bound.
    std::size_t rows = std::min(rowRepeats_, limits_.rows + 1);
    for (std::size_t copy = 0; copy < rows && !Stopped(); ++copy) {
      ++row_;
      for (const Cell& cell : cells_) {
        std::size_t copies = std::min(cell.repeats, limits_.columns + 1);
        for (std::size_t at = 0; at < copies && !Stopped(); ++at) {
          Failure failure = builder_.Put(cell.column + at, row_, cell.text);
          if (failure) Stop(std::move(failure));
        }
      }
    }
    cells_.clear();
    rowBytes_ = 0;
  }

  // row_ counts finished rows and moves on only in EndRow, so the row being read is row_ + 1. A
  // repeated cell is noted once, at its first column.
  void Refuse(UnreadableCell why, std::string_view detail) {
    builder_.Problem(column_, row_ + 1, UnreadableCellText(column_, row_ + 1, why, detail));
  }

  // The cell's shown text; false after noting why it has none that the import can give.
  bool ShownText(std::string& shown) {
    for (const TypeWithoutText& kind : TypesWithoutText) {
      if (type_ == kind.type) {
        Refuse(kind.why, "shown as " + CutText(text_));
        return false;
      }
    }
    if (type_ == "float") {
      std::optional<double> value = ParseStoredNumber(value_);
      std::optional<std::string> general = value ? GeneralNumberText(*value) : std::nullopt;
      if (!general) {
        Refuse(UnreadableCell::LongNumber, "shown as " + CutText(text_));
        return false;
      }
      // The text shown is the saved one; a format other than General shows
      // it otherwise (3.50 for 3.5, 1,974 for 1974).
      if (*general != text_) {
        Refuse(UnreadableCell::OtherFormat, "shown as " + CutText(text_));
        return false;
      }
      shown = *general;
      return true;
    }
    if (type_ == "boolean") {
      shown = truth_ == "true" ? "TRUE" : "FALSE";
      return true;
    }
    if (type_.empty() && hasFormula_) {
      Refuse(UnreadableCell::FormulaWithoutValue, {});
      return false;
    }
    shown = hasStringValue_ ? stringValue_ : text_;
    return true;
  }

  const std::string& wanted_;
  const WorkbookLimits& limits_;
  SheetTable& table_;
  SheetBuilder builder_;
  int depth_ = 0;
  bool inChosen_ = false;
  int tableDepth_ = 0;
  std::int64_t row_ = 0;  // the rows of the table so far
  std::size_t rowRepeats_ = 1;
  std::vector<Cell> cells_;   // the current row's cells with text
  std::size_t rowBytes_ = 0;  // the bytes of their texts
  std::size_t column_ = 0;
  int cellDepth_ = 0;
  std::size_t cellRepeats_ = 1;
  int paragraphDepth_ = 0;
  int paragraphs_ = 0;
  int skipDepth_ = 0;
  std::string type_;
  std::string value_;
  std::string truth_;
  bool hasStringValue_ = false;
  std::string stringValue_;
  bool hasFormula_ = false;
  std::string text_;
};

}  // namespace

Failure ReadOdsSheet(ZipArchive& archive, const std::string& wanted, const WorkbookLimits& limits,
                     const ColumnsRead& columnsRead, SheetTable& table) {
  ContentReader content(wanted, limits, columnsRead, table);
  Failure failure = ReadXmlPart(archive, ContentPart, limits.partBytes, content);
  if (failure) return failure;
  if (!content.found) {
    std::size_t chosen = 0;
    failure = ChooseSheet(content.names, wanted, chosen);
    if (failure) return failure;
    return "has no sheet named " + wanted;
  }
  bool chosenSeen = false;
  for (const std::string& name : content.names) {
    if (!chosenSeen && name == table.sheet) {
      chosenSeen = true;
      continue;
    }
    table.otherSheets.push_back(name);
  }
  return {};
}
