// SPDX-License-Identifier: MIT
#include "tovdump/banks/bank_question.h"

#include "tovdump/banks/html_text.h"

std::string AnswerCount(std::size_t count) {
  constexpr const char* Words[] = {"no", "one", "two", "three", "four", "five", "six"};
  // Counts past the table are given in digits: 3 gives "three answers", 7 gives "7 answers".
  std::string number = count < std::size(Words) ? Words[count] : std::to_string(count);
  return "has " + number + (count == 1 ? " answer" : " answers");
}

void EndFullBank(Bank& bank) {
  // Too many questions of the right shape add no error here, since the import refuses that count
  // itself; only a bank filled by the other lists goes on.
  if (bank.questions.size() > MostQuestions) return;
  bank.errors.push_back("more than " + std::to_string(MostQuestions) +
                        " questions of other shapes or with errors; the rest of the file is "
                        "not read");
}

std::string TooLongBankText() {
  return "holds a text of more than " + std::to_string(MostBankTextBytes / (1024 * 1024)) +
         " MiB, far more than a question or an answer can be";
}

bool TakeFindings(const std::string& place, const TextFindings& found, Bank& bank) {
  // Media are noted before the references are checked, so a question refused below still has its
  // notes.
  for (std::string_view kind : found.media) {
    bank.notes.push_back(place + ": " + std::string(kind) + " left out");
  }
  if (found.unresolved.empty()) return true;
  bank.faults.push_back({place, found.unresolved + ", so the text cannot be told; write it "
                                                   "as it should read"});
  // The fault is already recorded; the caller has only to leave the question out.
  return false;
}
