// SPDX-License-Identifier: MIT
#include "tovdump/import/bank_import.h"

#include "tovdump/banks/aiken_reader.h"
#include "tovdump/banks/gift_reader.h"
#include "tovdump/banks/moodle_reader.h"
#include "tovdump/banks/opentdb_reader.h"
#include "tovdump/text/question_wrap.h"

namespace {

// The two question lines of `text`, or the reason against them.
Failure MakeQuestionLines(std::string_view text, QuestionGroup& group,
                          Cp437Replacements* replacements) {
  // Only the first line break divides the text; whatever follows it, further breaks included, is
  // handed to MakeField as the second line.
  std::size_t lineBreak = text.find('\n');
  if (lineBreak != std::string_view::npos) {
    Failure why = MakeField(text.substr(0, lineBreak), QuestionLineKind, group[0], replacements);
    if (!why) {
      // Tried only once the first line has passed, so at most one reason comes back for the
      // question.
      why = MakeField(text.substr(lineBreak + 1), QuestionLineKind, group[1], replacements);
    }
    if (why) return "with its line break, " + why.Cause();
    return {};
  }
  std::string bytes;
  // Converted before wrapping, because the width has to be measured on the bytes written: with
  // replacements, one ellipsis character can become three dots.
  if (Failure why = ConvertImportText(WithoutTrailingBlanks(text), bytes, replacements)) {
    return why;
  }
  return WrapQuestion(bytes, QuestionLineKind.width, group[0], group[1]);
}

// Fills `bank` through the reader of its format; only OpenTdb uses the operator's encoding.
void ReadBank(const BankReading& how, std::string_view text, Bank& bank) {
  switch (how.format) {
    case ImportFormat::Aiken:
      ReadAikenBank(text, bank);
      break;
    case ImportFormat::Gift:
      ReadGiftBank(text, bank);
      break;
    case ImportFormat::Moodle:
      ReadMoodleBank(text, bank);
      break;
    case ImportFormat::OpenTdb:
      ReadOpenTdbBank(text, bank, how.opentdbEncoding);
      break;
    case ImportFormat::Csv:
    case ImportFormat::Tsv:
    case ImportFormat::Text:
    case ImportFormat::Xlsx:
    case ImportFormat::Ods:
    case ImportFormat::Xls:
      // These formats have no reader here, so the bank comes out empty and ImportBank makes no
      // question and reports no error.
      bank = {};
      break;
  }
}

}  // namespace

// Has to name the same formats that ReadBank has a reader for.
bool IsBankFormat(ImportFormat format) {
  return format == ImportFormat::Aiken || format == ImportFormat::Gift ||
         format == ImportFormat::Moodle || format == ImportFormat::OpenTdb;
}

ImportFormat TextFormatByContent(std::string_view text) {
  // Aiken is tried first, so a text that both tests accept is read as Aiken.
  if (LooksLikeAiken(text)) return ImportFormat::Aiken;
  if (LooksLikeGift(text)) return ImportFormat::Gift;
  return ImportFormat::Text;
}

void ImportBank(const BankReading& how, std::string_view text, ImportedQuestions& questions,
                ImportErrors& errors, std::vector<std::string>& notes, QuestionPlaces& places) {
  // Only `questions` is emptied; errors, notes and places are appended to, so places must arrive
  // empty if its entries are to match the questions by index.
  questions.clear();
  Cp437Replacements* replacements = how.replacements;
  Bank bank;
  ReadBank(how, text, bank);
  for (std::string& error : bank.errors) errors.Add(std::move(error));
  for (std::string& note : bank.notes) notes.push_back(std::move(note));
  for (const QuestionFault& fault : bank.faults) {
    errors.AddAgainstQuestion(fault.place + ": " + fault.reason);
    // Counted as left out whether or not skipUnfit is set, unlike the unfit questions below.
    errors.QuestionLeftOut();
  }
  for (const UnfitQuestion& unfit : bank.unfit) {
    if (errors.skipUnfit) {
      errors.AddAgainstQuestion(unfit.place + ": " + unfit.shape);
      errors.QuestionLeftOut();
    } else {
      errors.AddAgainstQuestion(unfit.place + ": " + unfit.shape +
                                "; only questions of four answers, one of them right, are "
                                "imported (--skip-unfit leaves the others out)");
    }
  }
  for (const BankQuestion& question : bank.questions) {
    // Only questions made count towards the limit, not those left out. The first one past it ends
    // the import, with the questions already made kept; the message spells out its numbers, so it
    // must change with the constant.
    if (questions.size() == MostImportedQuestions) {
      errors.Add(question.place + ": question 32768; a database holds at most 32767");
      return;
    }
    // Fields 0 and 1 are the question's lines, 2 to 5 its answers, 6 the correct answer's number.
    QuestionGroup group;
    bool fine = true;
    if (Failure why = MakeQuestionLines(question.text, group, replacements)) {
      errors.AddAgainstQuestion(question.place + ", the question: " + why.Cause());
      fine = false;
    }
    // The loop goes on after a failure, so one run names every bad answer of the question.
    for (std::size_t answer = 0; answer < 4; ++answer) {
      if (Failure why =
              MakeField(question.answers[answer], AnswerKind, group[2 + answer], replacements)) {
        errors.AddAgainstQuestion(question.place + ", answer " + std::to_string(answer + 1) + ": " +
                                  why.Cause());
        fine = false;
      }
    }
    if (!fine) {
      errors.QuestionLeftOut();
      continue;
    }
    // Gives one digit, 3 becoming "3", which holds only while the number is below 10.
    group[6] = std::string(1, static_cast<char>('0' + question.correct));
    questions.push_back(group);
    // Both lists of places grow here, together with `questions`, so that one index serves all
    // three.
    places.named.push_back(question.place);
    // Joined from the bank's own text, before conversion and wrapping, with nothing between the
    // parts.
    std::string typed = question.text;
    for (const std::string& answer : question.answers) typed += answer;
    places.typed.push_back(std::move(typed));
  }
}
