// SPDX-License-Identifier: MIT
// The table of export forms: every form has a row of its own, each refusal
// is its own, and a refusal that only counts the faults past the kept ones
// counts as many as it would have found.
#include "tovdump/export/export_forms.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/dump_test_support.h"
#include "tovdump/records/record_fields.h"

namespace {

// Every form of ExportForm: a form added there without a row here fails
// the size check below.
constexpr ExportForm EveryForm[] = {ExportForm::Source, ExportForm::Json,  ExportForm::Csv,
                                    ExportForm::Xlsx,   ExportForm::Aiken, ExportForm::Gift};

TEST(ExportForms, EveryFormHasARowOfItsOwn) {
  ASSERT_EQ(ExportFormRows().size(), std::size(EveryForm));
  std::set<std::string_view> refusals;
  for (ExportForm form : EveryForm) {
    const ExportFormRow& row = RowOf(form);
    EXPECT_EQ(row.form, form);
    ASSERT_NE(row.refusal, nullptr);
    EXPECT_TRUE(std::string_view(row.refusal).ends_with("; nothing written")) << row.refusal;
    EXPECT_TRUE(refusals.insert(row.refusal).second) << "told twice: " << row.refusal;
  }
}

// Records with each fault a form refuses, one or several at once.
std::vector<std::string> FaultyRecords() {
  const std::vector<std::string> fine{"Who hit 755?", "", "Ruth", "Aaron", "Bonds", "Mays", "2"};
  std::vector<std::string> records;
  auto with = [&](std::size_t field, std::string text, int number = 0) {
    std::vector<std::string> texts = fine;
    texts[field] = std::move(text);
    records.push_back(MakeRecord(number, texts));
  };
  with(6, "2");                            // none, if its number is in place
  with(6, "5");                            // a correct answer no table carries
  with(6, "x", 9);                         // that and a number out of place
  with(2, std::string("a\0b", 3));         // a byte no source line holds
  with(3, "\x1a");                         // the end-of-file mark
  with(0, "ANSWER: B");                    // an Aiken answer line
  with(0, "A. one");                       // an Aiken option line
  with(1, "Q {=x ~y}");                    // GIFT's braces
  with(4, "::title:: // note");            // GIFT's title and comment
  with(2, "line\nbreak");                  // a line end inside an answer
  with(0, std::string("\0\x1a\r", 3), 3);  // several faults in one field
  std::mt19937 random(31);
  std::string database = RandomDatabase(random, 40, 3);
  for (std::size_t at = 0; at + RecordLength <= database.size(); at += RecordLength) {
    records.push_back(database.substr(at, RecordLength));
  }
  return records;
}

TEST(ExportForms, CountingFindsAsManyFaultsAsFinding) {
  std::vector<std::string> records = FaultyRecords();
  for (const ExportFormRow& row : ExportFormRows()) {
    std::size_t total = 0;
    for (std::size_t at = 0; at < records.size(); ++at) {
      // Each record read at places where its number is and is not in place.
      for (std::uint64_t index : {std::uint64_t{0}, std::uint64_t{2}, std::uint64_t{at}}) {
        std::vector<DatabaseFault> found;
        row.findFaults(index, records[at], found);
        total += found.size();
        EXPECT_EQ(row.countFaults(index, records[at]), found.size())
            << "form " << static_cast<int>(row.form) << ", record " << at << " at " << index;
      }
    }
    // JSON alone writes every record; the others refuse some of these.
    EXPECT_EQ(total == 0, row.form == ExportForm::Json) << static_cast<int>(row.form);
  }
}

}  // namespace
