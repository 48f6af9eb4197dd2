// Writes the benchmark's question sources into a folder, one subfolder per
// case, each with its BASEBALL.TXT:
//   realistic  4681 questions (32767 lines): question lines of 40 to 72 bytes,
//              answers of 5 to 45, CR LF
//   long       32767 lines of 8000 bytes
//   largest    32767 lines of 32766 bytes, about 1 GiB (only with --largest)
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
  static const char kLetters[] = "etaoinshrdlucmfwypvbgkjqxz        ETAOINSHRDLU,.?'0123456789";
  std::string text(static_cast<std::size_t>(length), ' ');
  for (char& c : text) c = kLetters[random.Next() % (sizeof kLetters - 1)];
  return text;
}

bool WriteSource(const std::string& folder, const std::vector<std::string>& lines) {
  ::mkdir(folder.c_str(), 0755);
  std::string path = folder + "/BASEBALL.TXT";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  for (const std::string& line : lines) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fwrite("\r\n", 1, 2, out);
  }
  return std::fclose(out) == 0;
}

bool WriteUniform(const std::string& folder, int lines, int length) {
  ::mkdir(folder.c_str(), 0755);
  std::string path = folder + "/BASEBALL.TXT";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  Random random;
  std::string line = Text(random, length) + "\r\n";
  for (int i = 0; i < lines; ++i) std::fwrite(line.data(), 1, line.size(), out);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: generate_sources FOLDER [--largest]\n");
    return 2;
  }
  std::string folder = argv[1];
  bool largest = argc > 2 && std::strcmp(argv[2], "--largest") == 0;

  Random random;
  std::vector<std::string> realistic;
  for (int question = 0; question < 4681; ++question) {
    realistic.push_back(Text(random, random.Between(40, 72)));
    realistic.push_back(Text(random, random.Between(40, 72)));
    for (int answer = 0; answer < 4; ++answer)
      realistic.push_back(Text(random, random.Between(5, 45)));
    realistic.push_back(std::to_string(random.Between(1, 4)));
  }
  bool ok =
      WriteSource(folder + "/realistic", realistic) && WriteUniform(folder + "/long", 32767, 8000);
  if (ok && largest) ok = WriteUniform(folder + "/largest", 32767, 32766);
  if (!ok) {
    std::perror("generate_sources");
    return 1;
  }
  return 0;
}
