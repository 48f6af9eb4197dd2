// SPDX-License-Identifier: MIT
// Writes the benchmark's question sources into a folder, one subfolder per
// case, each with its BASEBALL.TXT (CR LF line ends):
//   one        1 question (7 lines) of the realistic kind
//   realistic  4681 questions (32767 lines, about 1 MB): question lines of 40
//              to 72 bytes, answers of 5 to 45, a one-digit correct answer
//   many       32767 questions of the same kind (229369 lines, about 7.4 MB),
//              the most a database can number
//   long       32767 lines of 8000 bytes (262 MB)
//   largest    32767 lines of 32766 bytes, the longest a line may be (1 GiB);
//              left out with --skip-largest
// The bundled sample is the sixth case; scripts/bench.sh copies it in.
// For tovdump, one more subfolder:
//   bank       questions.csv: a spreadsheet's table of 32767 questions (about
//              10 MB), a question of 100 to 142 characters and four answers of
//              30 to 45, about one letter in eight accented (é, ü, ñ ...),
//              every fourth answer quoted with a comma and a doubled quote
//              opentdb.json: Open Trivia DB's JSON of 32767 questions (about
//              13 MB) in its default HTML, about one letter in eight a named
//              reference (&eacute;, &Sigma;, &plusmn; ...), a &quot; and a
//              &#039; in each question
//
//   generate_sources FOLDER [--skip-largest]
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A small fixed generator, so every run measures the same bytes.
struct Random {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<std::uint32_t>(state);
  }
  int Between(int low, int high) { return low + static_cast<int>(Next() % (high - low + 1)); }
};

std::string Text(Random& random, int length) {
  static const char Letters[] = "etaoinshrdlucmfwypvbgkjqxz        ETAOINSHRDLU,.?'0123456789";
  std::string text(static_cast<std::size_t>(length), ' ');
  for (char& c : text) c = Letters[random.Next() % (sizeof Letters - 1)];
  return text;
}

// BASEBALL.TXT in a new subfolder `name`; null when it cannot be made.
std::FILE* CreateSource(const std::string& folder, const char* name) {
  std::string dir = folder + "/" + name;
  ::mkdir(dir.c_str(), 0755);
  return std::fopen((dir + "/BASEBALL.TXT").c_str(), "wb");
}

void PutLine(std::FILE* out, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), out);
  std::fwrite("\r\n", 1, 2, out);
}

// `questions` groups of two question lines, four answers and the correct answer.
bool WriteQuestions(const std::string& folder, const char* name, int questions) {
  std::FILE* out = CreateSource(folder, name);
  if (out == nullptr) return false;
  Random random;
  for (int question = 0; question < questions; ++question) {
    PutLine(out, Text(random, random.Between(40, 72)));
    PutLine(out, Text(random, random.Between(40, 72)));
    for (int answer = 0; answer < 4; ++answer) PutLine(out, Text(random, random.Between(5, 45)));
    PutLine(out, std::to_string(random.Between(1, 4)));
  }
  return std::fclose(out) == 0;
}

// `lines` copies of one line of `length` bytes.
bool WriteUniform(const std::string& folder, const char* name, int lines, int length) {
  std::FILE* out = CreateSource(folder, name);
  if (out == nullptr) return false;
  Random random;
  std::string line = Text(random, length);
  for (int i = 0; i < lines; ++i) PutLine(out, line);
  return std::fclose(out) == 0;
}

// A text of `length` characters in UTF-8, about one letter in eight an
// accented letter that code page 437 has.
std::string AccentedText(Random& random, int length) {
  static const char* const Accented[] = {"é", "è", "à", "ç", "ü", "ö",
                                         "ä", "ñ", "â", "ê", "É", "ï"};
  std::string plain = Text(random, length);
  std::string text;
  for (char c : plain) {
    if (c >= 'a' && c <= 'z' && random.Next() % 8 == 0) {
      text += Accented[random.Next() % (sizeof Accented / sizeof Accented[0])];
    } else {
      text += c == ',' ? ';' : c;
    }
  }
  return text;
}

// The question bank as a spreadsheet saves it: a header row, then one row a
// question, CR LF.
bool WriteBank(const std::string& folder, int questions) {
  std::string dir = folder + "/bank";
  ::mkdir(dir.c_str(), 0755);
  std::FILE* out = std::fopen((dir + "/questions.csv").c_str(), "wb");
  if (out == nullptr) return false;
  Random random;
  std::string row = "question,answer1,answer2,answer3,answer4,correct\r\n";
  std::fwrite(row.data(), 1, row.size(), out);
  for (int question = 0; question < questions; ++question) {
    // A blank at character 71, so that it wraps into two lines.
    row = AccentedText(random, 70) + " " + AccentedText(random, random.Between(29, 71));
    for (int answer = 0; answer < 4; ++answer) {
      bool quoted = (question + answer) % 4 == 0;
      std::string cell = AccentedText(random, random.Between(30, quoted ? 39 : 45));
      row += ',';
      row += quoted ? "\"" + cell + ", \"\"a\"\"\"" : cell;
    }
    row += "," + std::to_string(random.Between(1, 4)) + "\r\n";
    std::fwrite(row.data(), 1, row.size(), out);
  }
  return std::fclose(out) == 0;
}

// A text of `length` characters as Open Trivia DB writes it: about one
// letter in eight a named reference to a character code page 437 has.
std::string ReferencedText(Random& random, int length) {
  static const char* const References[] = {"&eacute;", "&egrave;", "&ccedil;", "&uuml;",
                                           "&ntilde;", "&Sigma;",  "&plusmn;", "&divide;",
                                           "&alpha;",  "&frac12;", "&deg;",    "&szlig;"};
  std::string plain = Text(random, length);
  std::string text;
  for (char c : plain) {
    if (c >= 'a' && c <= 'z' && random.Next() % 8 == 0) {
      text += References[random.Next() % (sizeof References / sizeof References[0])];
    } else if (c != '\'') {
      text += c;
    }
  }
  return text;
}

// The bank as Open Trivia DB's service hands it out, on one line.
bool WriteOpenTdbBank(const std::string& folder, int questions) {
  std::FILE* out = std::fopen((folder + "/bank/opentdb.json").c_str(), "wb");
  if (out == nullptr) return false;
  Random random;
  std::string text = R"({"response_code":0,"results":[)";
  for (int question = 0; question < questions; ++question) {
    if (question > 0) text += ',';
    text += R"({"type":"multiple","difficulty":"medium","category":"General Knowledge",)";
    text += R"("question":"&quot;)" + ReferencedText(random, 40) + "&quot; &#039;" +
            ReferencedText(random, random.Between(20, 60)) + R"(?","correct_answer":")" +
            ReferencedText(random, random.Between(5, 40)) + R"(","incorrect_answers":[)";
    for (int answer = 0; answer < 3; ++answer) {
      text += (answer > 0 ? R"(,")" : R"(")") + ReferencedText(random, random.Between(5, 40)) + '"';
    }
    text += "]}";
    if (text.size() > 1 << 16) {
      std::fwrite(text.data(), 1, text.size(), out);
      text.clear();
    }
  }
  text += "]}";
  std::fwrite(text.data(), 1, text.size(), out);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argc > 2 && std::strcmp(argv[2], "--skip-largest") != 0)) {
    std::fprintf(stderr, "usage: generate_sources FOLDER [--skip-largest]\n");
    return 2;
  }
  std::string folder = argv[1];
  bool largest = argc == 2;

  bool ok = WriteQuestions(folder, "one", 1) && WriteQuestions(folder, "realistic", 4681) &&
            WriteQuestions(folder, "many", 32767) && WriteUniform(folder, "long", 32767, 8000) &&
            WriteBank(folder, 32767) && WriteOpenTdbBank(folder, 32767);
  if (ok && largest) ok = WriteUniform(folder, "largest", 32767, 32766);
  if (!ok) {
    std::perror("generate_sources");
    return 1;
  }
  return 0;
}
