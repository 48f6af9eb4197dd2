// SPDX-License-Identifier: MIT
#include "tovdump/io/input_and_output.h"

#include <utility>

// Opens the input first because the later steps need it: a refusal is told under its name, and the
// output is checked against it. A refusal returns before the output is touched.
Failure OpenInputAndOutput(const std::string& input, const std::string& output,
                           InputAndOutput& files, Failure refusal) {
  if (Failure failure = OpenInputFile(input, files.input)) return failure;
  if (refusal) return std::move(refusal).About(files.input.name);
  return files.output.Open(output, {&files.input});
}
