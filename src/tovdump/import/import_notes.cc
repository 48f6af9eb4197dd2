// SPDX-License-Identifier: MIT
#include "tovdump/import/import_notes.h"

#include <string_view>
#include <unordered_map>

#include "files/question_record.h"
#include "tovdump/records/record_fields.h"
#include "tovdump/text/cp437_text.h"
#include "tovdump/text/shown_control_bytes.h"

namespace {

constexpr std::size_t ExcerptLength = 40;

std::string Quoted(const ImportedQuestions& questions, std::size_t question) {
  std::string text(questions.Line(question, 0));
  if (!questions.Line(question, 1).empty()) (text += ' ') += questions.Line(question, 1);
  std::string shown = Cp437AsShown(std::string_view(text).substr(0, ExcerptLength));
  return "\"" + shown + (text.size() > ExcerptLength ? "...\"" : "\"");
}

// Both question lines as the record holds them, filled out to their width,
// appended to `keys`.
void AppendQuestionKey(const ImportedQuestions& questions, std::size_t question,
                       std::string& keys) {
  for (std::size_t line = 0; line < 2; ++line) {
    std::string_view text = questions.Line(question, line).substr(0, QuestionLineWidth);
    keys += text;
    keys.append(QuestionLineWidth - text.size(), ' ');
  }
}

std::string Place(const QuestionPlaces& places, std::size_t question) {
  return QuestionPlace(places, question);
}

// The place of question `earlier`, seen from question `at`: with its input's
// name where that is another.
std::string PlaceFrom(const QuestionPlaces& places, std::size_t earlier, std::size_t at) {
  if (!places.inputs.empty() && places.inputs[earlier] != places.inputs[at]) {
    return places.inputs[earlier] + ", " + Place(places, earlier);
  }
  return Place(places, earlier);
}

// Where a field stands: its question's row ("row 9: answer 1"), or its own
// line ("line 17 (answer 1 of question 3)").
std::string FieldPlace(const QuestionPlaces& places, std::size_t question, std::size_t place) {
  std::string name(RecordTextFields[place].name);
  if (!places.named.empty()) return places.named[question] + ", " + name;
  if (!places.lines) return Place(places, question) + ": " + name;
  return "line " + std::to_string(places.first[question] + static_cast<std::int64_t>(place)) +
         " (" + name + " of question " + std::to_string(question + 1) + ")";
}

// A field as the record stores it, without the blanks that fill it out.
std::string_view Stored(const ImportedQuestions& questions, std::size_t question,
                        std::size_t place) {
  return SignificantBytes(questions.Line(question, place).substr(0, RecordTextFields[place].width));
}

// What --lint would say of the question's text and answers, though it
// compiles: an empty question, an empty answer, an answer equal to another
// (a shifted row, or "007" beside the 7 a spreadsheet made of it).
void NoteEmptyAndEqual(const ImportedQuestions& questions, const QuestionPlaces& places,
                       std::size_t question, std::vector<ImportNote>& notes) {
  if (Stored(questions, question, 0).empty() && Stored(questions, question, 1).empty()) {
    notes.push_back({question, Place(places, question) + ": the question is empty"});
  }
  for (std::size_t answer = 2; answer < 6; ++answer) {
    std::string_view text = Stored(questions, question, answer);
    if (text.empty()) {
      notes.push_back({question, FieldPlace(places, question, answer) + " is empty"});
      continue;
    }
    for (std::size_t before = 2; before < answer; ++before) {
      if (Stored(questions, question, before) != text) continue;
      std::string shown = Cp437AsShown(text.substr(0, ExcerptLength));
      notes.push_back({question, FieldPlace(places, question, answer) + " is the same as " +
                                     std::string(RecordTextFields[before].name) + ": \"" + shown +
                                     (text.size() > ExcerptLength ? "...\"" : "\"")});
      break;
    }
  }
}

}  // namespace

std::string QuestionPlace(const QuestionPlaces& places, std::size_t question) {
  if (!places.named.empty()) return places.named[question];
  return (places.lines ? "line " : "row ") + std::to_string(places.first[question]);
}

std::vector<ImportNote> ImportNotes(const ImportedQuestions& questions,
                                    const QuestionPlaces& places) {
  std::vector<ImportNote> notes;
  // The questions' keys one after another in one text, each seen by a view
  // of its place there: one allocation for them all, not one a question.
  constexpr std::size_t KeyLength = 2 * QuestionLineWidth;
  std::string keys;
  keys.reserve(questions.size() * KeyLength);
  for (std::size_t at = 0; at < questions.size(); ++at) AppendQuestionKey(questions, at, keys);
  std::unordered_map<std::string_view, std::size_t> seen;
  seen.reserve(questions.size());
  for (std::size_t at = 0; at < questions.size(); ++at) {
    // A question whose input holds no control byte has none to note.
    for (std::size_t place = 0; place + 1 < ImportedQuestions::Lines && !places.typed[at].empty();
         ++place) {
      std::string typedControls;
      for (char c : questions.Line(at, place)) {
        // Only bytes under 0x20 and DEL can be control bytes: the rest pass at once.
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 || byte == 0x7F) && IsShownControlByte(byte) &&
            places.typed[at].find(c) != std::string::npos) {
          typedControls += c;
        }
      }
      if (typedControls.empty()) continue;
      std::string shown = ShownControlBytes(typedControls);
      if (!shown.empty()) notes.push_back({at, FieldPlace(places, at, place) + " holds " + shown});
    }
    NoteEmptyAndEqual(questions, places, at, notes);
    auto [earlier, fresh] =
        seen.try_emplace(std::string_view(keys).substr(at * KeyLength, KeyLength), at);
    if (!fresh) {
      notes.push_back(
          {at, Place(places, at) + ": repeats the question of " +
                   PlaceFrom(places, earlier->second, at) +
                   " word for word, so the game has it twice: " + Quoted(questions, at)});
    }
  }
  return notes;
}
