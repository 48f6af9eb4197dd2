// SPDX-License-Identifier: MIT
#include "tovdump/workbook/xlsx_sheet.h"

#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "platform/base/code_page_437.h"
#include "tovdump/workbook/cell_reference.h"
#include "tovdump/workbook/general_number.h"
#include "tovdump/workbook/number_format.h"
#include "tovdump/workbook/sheet_builder.h"
#include "tovdump/workbook/sheet_choice.h"
#include "tovdump/workbook/unreadable_cell.h"
#include "tovdump/workbook/xml_part.h"

namespace {

constexpr char WorkbookPart[] = "xl/workbook.xml";
constexpr char WorkbookRelations[] = "xl/_rels/workbook.xml.rels";
// Past the last row of any spreadsheet (Excel's is 1048576).
constexpr long MostRows = long{1} << 31;

std::optional<long> WholeNumber(const char* text) {
  if (text == nullptr) return std::nullopt;
  std::string_view digits = text;
  long value = 0;
  auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (read.ec != std::errc{} || read.ptr != digits.data() + digits.size()) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A text of the workbook with the characters that XML cannot carry (a CR, a
// control byte; "_" itself before such a form) written back from their
// "_xHHHH_" form.
std::string WithoutEscapes(std::string_view text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '_' && at + 6 < text.size() && text[at + 1] == 'x' && text[at + 6] == '_') {
      int value = 0;
      bool hex = true;
      for (std::size_t digit = 2; digit < 6 && hex; ++digit) {
        int d = HexDigit(text[at + digit]);
        hex = d >= 0;
        value = value * 16 + d;
      }
      if (hex && (value < 0xD800 || value > 0xDFFF)) {
        AppendUtf8(plain, static_cast<char32_t>(value));
        at += 6;
        continue;
      }
    }
    plain += text[at];
  }
  return plain;
}

// The sheets of the workbook, in order, with their relation ids.
class SheetListReader : public XmlReader {
 public:
  std::vector<std::pair<std::string, std::string>> sheets;  // name, relation id

  void Start(std::string_view name, const char** attributes) override {
    if (LocalName(name) != "sheet") return;
    const char* sheetName = FindAttribute(attributes, "name");
    const char* id = FindAttributeIn(attributes, "relationships", "id");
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
    if (kind.ends_with("/sharedStrings")) sharedStrings = part;
    if (kind.ends_with("/styles")) styles = part;
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}

 private:
  // A target is named from the workbook's folder, or from the top with a "/".
  static std::string PartOf(std::string_view target) {
    if (target.starts_with("/")) return std::string(target.substr(1));
    return "xl/" + std::string(target);
  }
};

// The texts of the shared strings, each its runs joined, without the
// phonetic guides that some East Asian texts carry.
class SharedStringsReader : public XmlReader {
 public:
  explicit SharedStringsReader(std::size_t most) : most_(most) {}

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
      strings.push_back(WithoutEscapes(text_));
      inItem_ = false;
    } else if (local == "rPh") {
      --inGuide_;
    } else if (local == "t") {
      inText_ = false;
    }
  }
  void Text(std::string_view text) override {
    if (inText_) text_.append(text);
  }

 private:
  std::size_t most_;
  bool inItem_ = false;
  bool inText_ = false;
  int inGuide_ = 0;
  std::string text_;
};

// The number format of each cell style, with the codes of the formats the
// workbook defines itself.
class StylesReader : public XmlReader {
 public:
  std::map<long, std::string> codes;
  std::vector<long> formatOfStyle;

  void Start(std::string_view name, const char** attributes) override {
    std::string_view local = LocalName(name);
    if (local == "cellXfs") inCellStyles_ = true;
    if (local == "numFmt") {
      std::optional<long> id = WholeNumber(FindAttribute(attributes, "numFmtId"));
      const char* code = FindAttribute(attributes, "formatCode");
      if (id && code != nullptr) codes[*id] = code;
    }
    if (local == "xf" && inCellStyles_) {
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
      std::optional<long> number = WholeNumber(FindAttribute(attributes, "r"));
      row_ = number && *number > 0 ? *number : row_ + 1;
      column_ = 0;
      if (row_ > MostRows) Stop("has a row numbered past any spreadsheet's last; is it damaged?");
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
    if (inValue_ || inText_) text_.append(text);
  }

 private:
  void StartCell(const char** attributes) {
    inCell_ = true;
    hasValue_ = false;
    hasFormula_ = false;
    text_.clear();
    std::size_t column = 0;
    std::int64_t row = 0;
    const char* reference = FindAttribute(attributes, "r");
    if (reference != nullptr && ParseCellReference(reference, column, row)) {
      column_ = column;
      if (row != row_) row_ = row;
    }
    const char* type = FindAttribute(attributes, "t");
    type_ = type == nullptr ? "n" : type;
    style_ = WholeNumber(FindAttribute(attributes, "s")).value_or(0);
  }

  void EndCell() {
    inCell_ = false;
    std::string shown;
    if (ShownText(shown)) {
      Failure failure = sheet_.Put(column_, row_, std::move(shown));
      if (failure) Stop(std::move(failure));
    }
    ++column_;
  }

  void Refuse(UnreadableCell why, std::string_view detail) {
    sheet_.Problem(column_, row_, UnreadableCellText(column_, row_, why, detail));
  }

  // The cell's shown text; false after noting why it has none that the import can give.
  bool ShownText(std::string& shown) {
    if (type_ == "inlineStr") {
      shown = WithoutEscapes(text_);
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
                       "cell " + CellReference(column_, row_) + ": refers to shared text " + text_ +
                           ", which the workbook lacks; is it damaged?");
        return false;
      }
      shown = strings_[static_cast<std::size_t>(*index)];
      return true;
    }
    if (type_ == "str") {
      shown = WithoutEscapes(text_);
      return true;
    }
    if (type_ == "b") {
      shown = text_ == "1" ? "TRUE" : "FALSE";
      return true;
    }
    if (type_ == "e") {
      Refuse(UnreadableCell::ErrorValue, text_);
      return false;
    }
    if (type_ == "d") {
      Refuse(UnreadableCell::Date, "holds " + text_);
      return false;
    }
    return NumberText(shown);
  }

  bool NumberText(std::string& shown) {
    std::optional<double> value = ParseStoredNumber(text_);
    if (!value) {
      sheet_.Problem(column_, row_,
                     "cell " + CellReference(column_, row_) + ": holds \"" + text_ +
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
      Refuse(*kind, *kind == UnreadableCell::Date ? std::string() : "holds " + text_);
      return false;
    }
    std::optional<std::string> general = GeneralNumberText(*value);
    if (!general) {
      Refuse(UnreadableCell::LongNumber, "holds " + text_);
      return false;
    }
    shown = *general;
    return true;
  }

  SheetBuilder& sheet_;
  const std::vector<std::string>& strings_;
  const StylesReader& styles_;
  std::int64_t row_ = 0;
  std::size_t column_ = 0;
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

  SharedStringsReader strings(limits.cells);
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
