// SPDX-License-Identifier: MIT
// Compile, write back, compile again with the built programs: the second
// database is the first, byte for byte, for sources full of the bytes that
// are hardest to write back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/dump_test_support.h"
#include "tovdump/formats/source_writer.h"

namespace {

// Generated databases, every field length and the awkward LF and CR cases,
// written back and compiled by the built tovcomp.
TEST(RoundTrip, GeneratedDatabasesThroughTheBuiltCompiler) {
  ScratchFolder folder;
  for (unsigned seed = 100; seed < 104; ++seed) {
    std::mt19937 random(seed);
    std::string database = RandomDatabase(random, 80, seed);
    std::string source;
    ASSERT_TRUE(WriteDatabaseSource(database, source).empty()) << "seed " << seed;
    ASSERT_EQ(CompileWithTovcomp(folder, source), database) << "seed " << seed;
  }
}

// The built programs, each step a real run: tovcomp, tovdump, tovcomp.
TEST(RoundTrip, ThroughTheBuiltPrograms) {
  struct Case {
    const char* why;
    std::string source;
  };
  std::mt19937 random(2024);
  std::mt19937 fields(7);
  std::string generated;
  ASSERT_TRUE(WriteDatabaseSource(RandomDatabase(fields, 90, 3), generated).empty());
  const Case cases[] = {
      {"a random source", RandomSource(random, 40)},
      {"another", RandomSource(random, 40)},
      {"the source of a generated database, every field length", generated},
      {"no question at all", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    std::string first = CompileWithTovcomp(folder, c.source);
    folder.Write("FIRST.DAT", first);
    CommandResult dumped = RunTovdump({"FIRST.DAT", "-o", "BACK.TXT"}, folder.Path());
    ASSERT_EQ(dumped.status, 0) << dumped.errors;
    EXPECT_EQ(dumped.output, "");
    CommandResult piped = RunTovdump({"FIRST.DAT"}, folder.Path());
    EXPECT_EQ(piped.output, folder.Read("BACK.TXT")) << "standard output and -o agree";
    EXPECT_EQ(CompileWithTovcomp(folder, folder.Read("BACK.TXT")), first);
  }
}

// A generated database whose correct answers are 1 to 4, as the import writes them.
std::string DatabaseForTheImport(unsigned seed, std::size_t records) {
  std::mt19937 random(seed);
  std::string database = RandomDatabase(random, records, seed);
  for (std::size_t index = 0; index < records; ++index) {
    database[index * 327 + 326] = static_cast<char>('1' + random() % 4);
  }
  return database;
}

// Generated databases, every field length and byte a source can carry,
// through a spreadsheet's form and back: --csv or --xlsx, --import, then the
// built compiler, and through the UTF-8 source for a modern editor: --utf8,
// --import --format text, the compiler.
TEST(RoundTrip, GeneratedDatabasesThroughCsvAndUtf8Text) {
  struct Trip {
    const char* why;
    std::vector<std::string> out;  // tovdump's arguments that write the middle form
    std::vector<std::string> in;   // and those that read it back as a source
  };
  const Trip trips[] = {
      {"CSV", {"--csv", "DB", "-o", "bank.csv"}, {"--import", "bank.csv", "-o", "BACK.TXT"}},
      {"a workbook",
       {"--xlsx", "DB", "-o", "bank.xlsx"},
       {"--import", "bank.xlsx", "-o", "BACK.TXT"}},
      {"CSV in the operator's shape",
       {"--csv", "DB", "-o", "bank.csv", "--one-question-column", "--correct-letters", "--bom"},
       {"--import", "bank.csv", "-o", "BACK.TXT"}},
      {"a workbook in the operator's shape",
       {"--xlsx", "DB", "-o", "bank.xlsx", "--one-question-column", "--correct-letters"},
       {"--import", "bank.xlsx", "-o", "BACK.TXT"}},
      {"UTF-8 text",
       {"--utf8", "DB", "-o", "utf8.txt"},
       {"--import", "--format", "text", "utf8.txt", "-o", "BACK.TXT"}},
  };
  for (unsigned seed = 200; seed < 203; ++seed) {
    std::string database = DatabaseForTheImport(seed, 60);
    for (const Trip& trip : trips) {
      SCOPED_TRACE(std::string(trip.why) + ", seed " + std::to_string(seed));
      ScratchFolder folder;
      folder.Write("DB", database);
      CommandResult out = RunTovdump(trip.out, folder.Path());
      ASSERT_EQ(out.status, 0) << out.errors;
      CommandResult in = RunTovdump(trip.in, folder.Path());
      ASSERT_EQ(in.status, 0) << in.errors;
      EXPECT_EQ(CompileWithTovcomp(folder, folder.Read("BACK.TXT")), database);
    }
  }
}

// A database the import cannot give back is refused by --csv and --xlsx,
// with the record named, and nothing is written.
TEST(RoundTrip, CsvRefusesWhatTheImportWouldNotGiveBack) {
  struct Refusal {
    const char* mode;
    const char* output;
    const char* form;
  };
  for (const Refusal& c :
       {Refusal{"--csv", "bank.csv", "CSV"}, Refusal{"--xlsx", "bank.xlsx", "a workbook"}}) {
    SCOPED_TRACE(c.mode);
    ScratchFolder folder;
    folder.Write("DB", MakeRecord(1, {"Q", "", "a", "b", "c", "d", "2"}) +
                           MakeRecord(2, {"Q", "", "a", "b", "c", "d", "B"}));
    CommandResult run = RunTovdump({c.mode, "DB", "-o", c.output}, folder.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "tovdump: DB: offset 653: correct answer of record 2 is \"B\", not 1 to "
              "4, which is all the import writes; the dump as a source (without --csv "
              "or --xlsx) keeps it\n"
              "tovdump: DB: cannot make the trip through " +
                  std::string(c.form) + " and --import exactly; nothing written\n");
    EXPECT_FALSE(folder.Exists(c.output));
  }
}

}  // namespace
