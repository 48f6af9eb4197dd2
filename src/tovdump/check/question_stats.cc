// SPDX-License-Identifier: MIT
#include "tovdump/check/question_stats.h"

#include <cstdio>

#include "tovdump/formats/json_writer.h"
#include "tovdump/records/record_fields.h"
#include "tovdump/text/visible_text.h"

namespace {

// Past the most questions a database holds, repeats are no longer looked for.
constexpr std::uint64_t MostTracked = 32767;

std::string Count(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void Longer(LongestField& longest, std::size_t bytes, std::uint64_t question) {
  // Strictly longer, so the first of several equal fields keeps its question number, and a bank
  // whose fields are all empty keeps question 0, which LongestText tells as "none".
  if (bytes > longest.bytes) longest = {bytes, question};
}

std::size_t CutKind(std::size_t place) {
  // Places follow the seven lines of a question: 0 and 1 are question lines, 2 to 5 answers, 6 the
  // correct answer. The result indexes QuestionStats::cuts.
  return place < 2 ? 0 : place < 6 ? 1 : 2;
}

std::string Percent(std::uint64_t part, std::uint64_t whole) {
  char text[16];
  // An empty bank gives 0% rather than a division by zero. Each share is rounded by itself, so the
  // shares need not add up to 100: three positions with 1 of 3 each show 33%.
  std::snprintf(text, sizeof text, "%.0f%%",
                whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return text;
}

std::string LongestText(const char* what, const LongestField& longest) {
  if (longest.question == 0) return std::string(what) + ": none";
  return std::string(what) + ": " + Count(longest.bytes, "byte", "bytes") + " (question " +
         std::to_string(longest.question) + ")";
}

// A quarter of the questions, in whole questions: "2", "about 2", "under 1".
std::string EvenShare(std::uint64_t questions) {
  if (questions % 4 == 0) return std::to_string(questions / 4);
  // Adding 2 before dividing rounds to the nearest whole, halves upward: 9 gives 11 / 4 = 2, 10
  // gives 12 / 4 = 3, and 1 gives 3 / 4 = 0, told as "under 1".
  std::uint64_t nearest = (questions + 2) / 4;
  return nearest == 0 ? "under 1" : "about " + std::to_string(nearest);
}

}  // namespace

// Both kinds of input come through here once per question, in file order, as the question number
// is simply the running count. A null `lines` means a database: lengths are then taken from the
// record's fields and no cuts are counted.
void QuestionStats::Note(std::string_view record, const std::array<std::string_view, 7>* lines) {
  std::uint64_t question = ++questions;
  char correctByte = FieldBytes(record, RecordTextFields[6])[0];
  // The digits '1' to '4' land in slots 0 to 3, so '3' counts in slot 2; any other byte counts in
  // slot 4.
  ++correct[correctByte >= '1' && correctByte <= '4' ? correctByte - '1' : 4];
  if (question <= MostTracked) {
    // The key is one span of twice the first field's width, which relies on the second question
    // line following the first directly at the same width. Answers are not part of it, so the same
    // question with other answers is a repeat. Each copy after the first counts: three alike add
    // 2.
    std::string text(record.substr(RecordTextFields[0].offset, RecordTextFields[0].width * 2));
    if (!texts_.insert(std::move(text)).second) ++repeated;
  }
  // The correct answer, place 6, is left out. A source is measured by its lines as written, so its
  // longest field can exceed the width a record has for it.
  for (std::size_t place = 0; place < 6; ++place) {
    std::size_t bytes =
        SignificantBytes(lines != nullptr ? (*lines)[place]
                                          : FieldBytes(record, RecordTextFields[place]))
            .size();
    Longer(place < 2 ? questionLine : answer, bytes, question);
  }
  if (lines == nullptr) return;
  for (std::size_t place = 0; place < 7; ++place) {
    std::string_view line = (*lines)[place];
    std::size_t width = RecordTextFields[place].width;
    // Only something other than a space beyond the width counts as a cut; a line that runs over in
    // trailing spaces loses no text.
    if (line.size() > width && line.find_first_not_of(' ', width) != std::string_view::npos) {
      ++cuts[CutKind(place)];
    }
  }
}

std::vector<int> QuestionStats::Scarce() const {
  std::vector<int> scarce;
  for (std::size_t position = 0; position < 4; ++position) {
    // Under half of a quarter of the questions.
    if (questions != 0 && correct[position] * 8 < questions) {
      scarce.push_back(static_cast<int>(position + 1));
    }
  }
  return scarce;
}

std::string FormatStats(const std::string& operand, const QuestionStats& stats) {
  std::string name = Visible(operand);
  std::string report = name + ": " + (stats.source ? "a source of " : "a database of ") +
                       Count(stats.questions, "question", "questions") + "\n";
  if (!stats.trouble.empty()) report += name + ": " + stats.trouble + "\n";
  report += "correct answers:";
  for (std::size_t position = 0; position < 4; ++position) {
    report += " " + std::to_string(position + 1) + ": " + std::to_string(stats.correct[position]) +
              " (" + Percent(stats.correct[position], stats.questions) + ")";
  }
  if (stats.correct[4] != 0) report += ", other: " + std::to_string(stats.correct[4]);
  report += "\n";
  for (int position : stats.Scarce()) {
    // Scarce gives positions from 1, while the counts are indexed from 0.
    report += "answer " + std::to_string(position) + " is correct in " +
              std::to_string(stats.correct[static_cast<std::size_t>(position - 1)]) + " of " +
              Count(stats.questions, "question", "questions") + "; an even share is " +
              EvenShare(stats.questions) + "\n";
  }
  if (stats.source) {
    std::uint64_t all = stats.cuts[0] + stats.cuts[1] + stats.cuts[2];
    report += "cut fields: " + std::to_string(all);
    if (all != 0) {
      report += " (" + Count(stats.cuts[0], "question line", "question lines") + ", " +
                Count(stats.cuts[1], "answer", "answers") + ", " +
                Count(stats.cuts[2], "correct answer", "correct answers") + ")";
    }
    report += "\n";
  }
  report += "repeated questions: " + std::to_string(stats.repeated) + "\n";
  report += LongestText("longest question line", stats.questionLine) + "; " +
            LongestText("longest answer", stats.answer) + "\n";
  return report;
}

// The keys are the same for both kinds of input, so a reader can rely on each being there; what
// does not apply is null. `utf8` affects only the trouble text here.
std::string FormatStatsJson(const std::string& name, const QuestionStats& stats, bool utf8) {
  auto longest = [](const LongestField& field) {
    return "{\"bytes\": " + std::to_string(field.bytes) +
           ", \"question\": " + std::to_string(field.question) + "}";
  };
  std::string json = "{\"file\": " + JsonName(name) + ", \"kind\": \"" +
                     (stats.source ? "source" : "database") +
                     "\", \"questions\": " + std::to_string(stats.questions) + ",\n";
  json +=
      " \"trouble\": " + (stats.trouble.empty() ? "null" : JsonText(stats.trouble, utf8)) + ",\n";
  json += " \"correct\": {\"1\": " + std::to_string(stats.correct[0]) +
          ", \"2\": " + std::to_string(stats.correct[1]) +
          ", \"3\": " + std::to_string(stats.correct[2]) +
          ", \"4\": " + std::to_string(stats.correct[3]) +
          ", \"other\": " + std::to_string(stats.correct[4]) + "},\n";
  json += " \"scarce\": [";
  std::vector<int> scarce = stats.Scarce();
  for (std::size_t at = 0; at < scarce.size(); ++at) {
    json += (at == 0 ? "" : ", ") + std::to_string(scarce[at]);
  }
  json += "],\n";
  if (stats.source) {
    json += " \"cut_fields\": {\"question_lines\": " + std::to_string(stats.cuts[0]) +
            ", \"answers\": " + std::to_string(stats.cuts[1]) +
            ", \"correct_answers\": " + std::to_string(stats.cuts[2]) + "},\n";
  } else {
    // Null tells "not counted" apart from a source with no cuts, which has three zeros.
    json += " \"cut_fields\": null,\n";
  }
  json += " \"repeated_questions\": " + std::to_string(stats.repeated) + ",\n";
  json += " \"longest\": {\"question_line\": " + longest(stats.questionLine) +
          ", \"answer\": " + longest(stats.answer) + "}}\n";
  return json;
}
