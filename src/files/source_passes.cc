#include "files/source_passes.h"

#include "files/file_names.h"

namespace {

// The source is read in blocks of this size.
constexpr std::size_t SourceBlockSize = 15000;

}  // namespace

TextReader OpenSourceFile(CallSite from) {
  return OpenTextReader(SourceFileName, SourceBlockSize, from);
}

void ReadQuestionGroup(TextReader& reader, QuestionGroup& group, CallSite from) {
  for (std::string& line : group) ReadTextLine(reader, line, from);
}
