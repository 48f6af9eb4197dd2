// SPDX-License-Identifier: MIT
#include "tovdump/workbook/xlsx_sheet.h"

#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "tovdump/text/cut_text.h"
#include "tovdump/workbook/cell_reference.h"
#include "tovdump/workbook/general_number.h"
#include "tovdump/workbook/number_format.h"
#include "tovdump/workbook/sheet_builder.h"
#include "tovdump/workbook/sheet_choice.h"
#include "tovdump/workbook/unreadable_cell.h"
#include "tovdump/workbook/xlsx_escapes.h"
#include "tovdump/workbook/xml_part.h"

namespace {

// Turns one sheet of an Office Open XML workbook into shown texts, reading its parts one after
// another. The workbook part gives the sheet names and relation ids, and the relations part turns
// the chosen id into the path of a part. Shared strings and styles are loaded next, because
// WorksheetReader needs both to make each cell's text at the moment the cell ends. Texts and
// problems then go to the SheetBuilder, whose failure stops the parse.
constexpr char WorkbookPart[] = "xl/workbook.xml";
constexpr char WorkbookRelations[] = "xl/_rels/workbook.xml.rels";
// Past the last row of any spreadsheet (Excel's is 1048576).
constexpr long MostRows = long{1} << 31;

// Takes the whole text or nothing: "12" gives 12, while "12a", " 12", "+12", an empty text or a
// number too big for long gives none. Null gives none too, so a missing attribute can be passed
// straight in.
std::optional<long> WholeNumber(const char* text) {
  if (text == nullptr) return std::nullopt;
  std::string_view digits = text;
  long value = 0;
  auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (read.ec != std::errc{} || read.ptr != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The sheets of the workbook, in order, with their relation ids.
class SheetListReader : public XmlReader {
 public:
  std::vector<std::pair<std::string, std::string>> sheets;  // name, relation id

  void Start(std::string_view name, const char** attributes) override {
    if (LocalName(name) != "sheet") return;
    const char* sheetName = FindAttribute(attributes, "name");
    const char* id = FindAttributeIn(attributes, "relationships", "id");
    // A sheet that lacks a name or an id is left out, so it can be neither chosen nor listed.
    if (sheetName != nullptr && id != nullptr) sheets.emplace_back(sheetName, id);
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
};

// The parts the workbook relates to, by relation id, and by the kind of the
// relation for its shared strings and its styles.
class RelationsReader : public XmlReader {
 public:
  std::map<std::string, std::string> targets;
  std::string sharedStrings;
  std::string styles;

  void Start(std::string_view name, const char** attributes) override {
    if (LocalName(name) != "Relationship") return;
    const char* id = FindAttribute(attributes, "Id");
    const char* target = FindAttribute(attributes, "Target");
    const char* type = FindAttribute(attributes, "Type");
    if (id == nullptr || target == nullptr) return;
    std::string part = PartOf(target);
    targets[id] = part;
    std::string_view kind = type == nullptr ? "" : type;
    // Only the end of the type is compared, as the strict and the transitional form of the
    // standard put different addresses before it.
    if (kind.ends_with("/sharedStrings")) sharedStrings = part;
    if (kind.ends_with("/styles")) styles = part;
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}

 private:
  // A target is named from the workbook's folder, or from the top with a "/".
  static std::string PartOf(std::string_view target) {
    // Both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" give
    // "xl/worksheets/sheet1.xml", the form without a leading slash in which the archive is asked
    // for its parts.
    if (target.starts_with("/")) return std::string(target.substr(1));
    return "xl/" + std::string(target);
  }
};

// The texts of the shared strings, each its runs joined, without the
// phonetic guides that some East Asian texts carry.
class SharedStringsReader : public XmlReader {
 public:
  explicit SharedStringsReader(const WorkbookLimits& limits)
      : most_(limits.cells), limits_(limits) {}

  std::vector<std::string> strings;

  void Start(std::string_view name, const char**) override {
    std::string_view local = LocalName(name);
    if (local == "si") {
      inItem_ = true;
      text_.clear();
    } else if (local == "rPh") {
      ++inGuide_;
    } else if (local == "t") {
      inText_ = inItem_ && inGuide_ == 0;
    }
  }
  void End(std::string_view name) override {
    std::string_view local = LocalName(name);
    if (local == "si") {
      // No sheet can show more texts than it has cells.
      if (strings.size() == most_) {
        Stop("has more than " + std::to_string(most_) +
             " shared texts, far more than a question bank needs");
        return;
      }
      // A text of megabytes is not held twice: most have no escape to read.
      if (text_.find("_x") == std::string::npos) {
        strings.push_back(std::move(text_));
      } else {
        strings.push_back(WithoutXlsxEscapes(text_));
      }
      text_ = std::string();
      inItem_ = false;
    } else if (local == "rPh") {
      --inGuide_;
    } else if (local == "t") {
      inText_ = false;
    }
  }
  void Text(std::string_view text) override {
    if (!inText_) return;
    if (text_.size() + text.size() > limits_.cellBytes) {
      Stop("has a shared text" + TooLongCell(limits_));
      return;
    }
    text_.append(text);
  }

 private:
  std::size_t most_;
  const WorkbookLimits& limits_;
  bool inItem_ = false;
  bool inText_ = false;
  int inGuide_ = 0;
  std::string text_;
};

// The number format of each cell style, with the codes of the formats the
// workbook defines itself.
class StylesReader : public XmlReader {
 public:
  // By format id; only the formats that the workbook defines itself are here, not the built-in
  // ones.
  std::map<long, std::string> codes;
  // By the place of the xf element within cellXfs, which is the number a cell's s attribute gives.
  std::vector<long> formatOfStyle;

  void Start(std::string_view name, const char** attributes) override {
    std::string_view local = LocalName(name);
    if (local == "cellXfs") inCellStyles_ = true;
    if (local == "numFmt") {
      std::optional<long> id = WholeNumber(FindAttribute(attributes, "numFmtId"));
      const char* code = FindAttribute(attributes, "formatCode");
      if (id && code != nullptr) codes[*id] = code;
    }
    // The xf elements also occur in cellStyleXfs; counting those would shift the places that cells
    // refer to.
    if (local == "xf" && inCellStyles_) {
      // A missing or malformed id becomes 0, General, and still takes its place in the list.
      formatOfStyle.push_back(WholeNumber(FindAttribute(attributes, "numFmtId")).value_or(0));
    }
  }
  void End(std::string_view name) override {
    if (LocalName(name) == "cellXfs") inCellStyles_ = false;
  }
  void Text(std::string_view) override {}

 private:
  bool inCellStyles_ = false;
};

// The cells of the sheet, each made into its shown text as it ends.
class WorksheetReader : public XmlReader {
 public:
  WorksheetReader(SheetBuilder& sheet, const std::vector<std::string>& strings,
                  const StylesReader& styles)
      : sheet_(sheet), strings_(strings), styles_(styles) {}

  void Start(std::string_view name, const char** attributes) override {
    std::string_view local = LocalName(name);
    if (local == "row") {
      StartRow(attributes);
    } else if (local == "c") {
      StartCell(attributes);
    } else if (local == "v") {
      inValue_ = inCell_;
      hasValue_ = hasValue_ || inCell_;
    } else if (local == "f") {
      hasFormula_ = hasFormula_ || inCell_;
    } else if (local == "rPh") {
      ++inGuide_;
    } else if (local == "t") {
      inText_ = inCell_ && inGuide_ == 0;
    }
  }
  void End(std::string_view name) override {
    std::string_view local = LocalName(name);
    if (local == "c" && inCell_) {
      EndCell();
    } else if (local == "v") {
      inValue_ = false;
    } else if (local == "rPh") {
      --inGuide_;
    } else if (local == "t") {
      inText_ = false;
    }
  }
  void Text(std::string_view text) override {
    if (!inValue_ && !inText_) return;
    if (text_.size() + text.size() > sheet_.Limits().cellBytes) {
      Stop(sheet_.Where() + " has cell " + CellReference(column_, row_) +
           TooLongCell(sheet_.Limits()));
      return;
    }
    text_.append(text);
  }

 private:
  // A row numbered is that row, which must come after the one before; a row
  // without a number is the next, or the row its first cell names.
  void StartRow(const char** attributes) {
    previousRow_ = row_;
    column_ = 0;
    const char* number = FindAttribute(attributes, "r");
    std::optional<long> given = WholeNumber(number);
    rowNumbered_ = number != nullptr;
    if (!rowNumbered_) {
      row_ = previousRow_ + 1;
      return;
    }
    if (!given || *given <= 0 || *given > MostRows) {
      Stop(sheet_.Where() + " has a row numbered " + CutText(number) +
           ", which no spreadsheet has; is the workbook damaged?");
      return;
    }
    row_ = *given;
    if (row_ == previousRow_) {
      Stop(sheet_.Where() + " has row " + std::to_string(row_) +
           " twice; is the workbook damaged?");
    } else if (row_ < previousRow_) {
      Stop(sheet_.Where() + " has row " + std::to_string(row_) + " after row " +
           std::to_string(previousRow_) + "; is the workbook damaged?");
    }
  }

  // A cell's reference must name the place the cell has: its row, and a
  // column after the cell before it.
  void StartCell(const char** attributes) {
    inCell_ = true;
    hasValue_ = false;
    hasFormula_ = false;
    text_.clear();
    std::size_t column = 0;
    std::int64_t row = 0;
    const char* reference = FindAttribute(attributes, "r");
    if (reference != nullptr) {
      if (!ParseCellReference(reference, column, row)) {
        Stop(sheet_.Where() + " has a cell named " + CutText(reference) +
             ", which names no cell; is the workbook damaged?");
        return;
      }
      if (!rowNumbered_ && column_ == 0 && row > previousRow_) {
        row_ = row;  // the first cell of a row without a number names it
        rowNumbered_ = true;
      }
      if (row != row_) {
        Stop(sheet_.Where() + " has cell " + CellReference(column, row) + " in its row " +
             std::to_string(row_) + "; is the workbook damaged?");
        return;
      }
      if (column < column_) {
        std::string after = column + 1 == column_
                                ? std::string(" twice")
                                : " after cell " + CellReference(column_ - 1, row);
        Stop(sheet_.Where() + " has cell " + CellReference(column, row) + after +
             "; is the workbook damaged?");
        return;
      }
      column_ = column;
    }
    const char* type = FindAttribute(attributes, "t");
    type_ = type == nullptr ? "n" : type;
    style_ = WholeNumber(FindAttribute(attributes, "s")).value_or(0);
  }

  void EndCell() {
    inCell_ = false;
    if (Stopped()) return;
    std::string made;
    std::string_view shown;
    if (ShownText(shown, made)) {
      Failure failure = sheet_.Put(column_, row_, shown);
      if (failure) Stop(std::move(failure));
    }
    ++column_;
  }

  void Refuse(UnreadableCell why, std::string_view detail) {
    sheet_.Problem(column_, row_, UnreadableCellText(column_, row_, why, detail));
  }

  // The cell's own text with its escapes read; moved out when it has none,
  // so that a text of megabytes is not copied.
  std::string TextOfCell() {
    if (text_.find("_x") == std::string::npos) return std::move(text_);
    return WithoutXlsxEscapes(text_);
  }

  // The cell's shown text, in `made` or a shared text; false after noting
  // why it has none that the import can give.
  bool ShownText(std::string_view& shown, std::string& made) {
    if (type_ == "inlineStr") {
      made = TextOfCell();
      shown = made;
      return true;
    }
    // openpyxl and other libraries write a formula with an empty value.
    if (hasFormula_ && (!hasValue_ || text_.empty())) {
      Refuse(UnreadableCell::FormulaWithoutValue, {});
      return false;
    }
    if (!hasValue_) return true;  // an empty cell, perhaps with a format
    if (type_ == "s") {
      std::optional<long> index = WholeNumber(text_.c_str());
      if (!index || *index < 0 || static_cast<std::size_t>(*index) >= strings_.size()) {
        sheet_.Problem(column_, row_,
                       "cell " + CellReference(column_, row_) + ": refers to shared text " +
                           CutText(text_) + ", which the workbook lacks; is it damaged?");
        return false;
      }
      shown = strings_[static_cast<std::size_t>(*index)];
      return true;
    }
    if (type_ == "str") {
      made = TextOfCell();
      shown = made;
      return true;
    }
    if (type_ == "b") {
      shown = text_ == "1" ? "TRUE" : "FALSE";
      return true;
    }
    if (type_ == "e") {
      Refuse(UnreadableCell::ErrorValue, CutText(text_));
      return false;
    }
    if (type_ == "d") {
      Refuse(UnreadableCell::Date, "holds " + CutText(text_));
      return false;
    }
    if (!NumberText(made)) return false;
    shown = made;
    return true;
  }

  bool NumberText(std::string& shown) {
    std::optional<double> value = ParseStoredNumber(text_);
    if (!value) {
      sheet_.Problem(column_, row_,
                     "cell " + CellReference(column_, row_) + ": holds \"" + CutText(text_) +
                         "\" as a number; is the workbook damaged?");
      return false;
    }
    long format = 0;
    if (style_ >= 0 && static_cast<std::size_t>(style_) < styles_.formatOfStyle.size()) {
      format = styles_.formatOfStyle[static_cast<std::size_t>(style_)];
    }
    auto code = styles_.codes.find(format);
    std::optional<UnreadableCell> kind = NumberFormatKind(
        static_cast<int>(format),
        code == styles_.codes.end() ? std::nullopt : std::optional<std::string_view>(code->second));
    if (kind) {
      // A date's or time's stored number means nothing to the operator.
      Refuse(*kind, *kind == UnreadableCell::Date ? std::string() : "holds " + CutText(text_));
      return false;
    }
    std::optional<std::string> general = GeneralNumberText(*value);
    if (!general) {
      Refuse(UnreadableCell::LongNumber, "holds " + CutText(text_));
      return false;
    }
    shown = *general;
    return true;
  }

  SheetBuilder& sheet_;
  const std::vector<std::string>& strings_;
  const StylesReader& styles_;
  std::int64_t row_ = 0;
  std::int64_t previousRow_ = 0;
  bool rowNumbered_ = false;  // the row's number is known, from the row or its first cell
  std::size_t column_ = 0;    // where the next cell without a reference lies
  bool inCell_ = false;
  bool inValue_ = false;
  bool inText_ = false;
  int inGuide_ = 0;
  bool hasValue_ = false;
  bool hasFormula_ = false;
  std::string type_;
  long style_ = 0;
  std::string text_;
};

}  // namespace

Failure ReadXlsxSheet(ZipArchive& archive, const std::string& wanted, const WorkbookLimits& limits,
                      const ColumnsRead& columnsRead, SheetTable& table) {
  SheetListReader list;
  Failure failure = ReadXmlPart(archive, WorkbookPart, limits.partBytes, list);
  if (failure) return failure;
  std::vector<std::string> names;
  for (const auto& sheet : list.sheets) names.push_back(sheet.first);
  std::size_t chosen = 0;
  failure = ChooseSheet(names, wanted, chosen);
  if (failure) return failure;
  table.sheet = names[chosen];
  for (std::size_t at = 0; at < names.size(); ++at) {
    if (at != chosen) table.otherSheets.push_back(names[at]);
  }

  RelationsReader relations;
  failure = ReadXmlPart(archive, WorkbookRelations, limits.partBytes, relations);
  if (failure) return failure;
  auto target = relations.targets.find(list.sheets[chosen].second);
  if (target == relations.targets.end()) {
    return "names no part for its sheet " + table.sheet + "; is the workbook damaged?";
  }

  SharedStringsReader strings(limits);
  if (relations.sharedStrings.empty()) relations.sharedStrings = "xl/sharedStrings.xml";
  if (archive.Has(relations.sharedStrings)) {
    failure = ReadXmlPart(archive, relations.sharedStrings, limits.partBytes, strings);
    if (failure) return failure;
  }
  StylesReader styles;
  if (relations.styles.empty()) relations.styles = "xl/styles.xml";
  if (archive.Has(relations.styles)) {
    failure = ReadXmlPart(archive, relations.styles, limits.partBytes, styles);
    if (failure) return failure;
  }
  SheetBuilder builder(table, limits, columnsRead);
  WorksheetReader cells(builder, strings.strings, styles);
  return ReadXmlPart(archive, target->second, limits.partBytes, cells);
}
