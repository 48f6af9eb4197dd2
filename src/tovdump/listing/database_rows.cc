// SPDX-License-Identifier: MIT
#include "tovdump/listing/database_rows.h"

#include "tovdump/io/record_stream.h"
#include "tovdump/records/database_check.h"
#include "tovdump/records/record_fields.h"

// Streams the records through one reused question, so the sink must copy whatever it keeps past
// its call. The whole records are delivered before a failure is returned, and a failed read is
// told ahead of a part record at the end.
Failure DatabaseRows::Deliver(const QuestionSink& each) {
  RecordStream records(input_);
  ListedQuestion question;
  std::string_view record;
  while (records.Next(record)) {
    question.place = records.Index() + 1;
    question.record = record;
    // A record whose number is not its place is found by its place.
    question.origin.clear();
    // Record 3 holding number 7 gets the origin "record 3"; one holding 3 gets none.
    if (StoredNumber(record) != static_cast<std::int64_t>(question.place)) {
      question.origin = "record " + std::to_string(question.place);
    }
    each(question);
  }
  if (records.ReadFailure()) return records.ReadFailure();
  DatabaseFault tail;
  if (FindTailFault(records.Records(), records.TailBytes(), tail)) return tail.text;
  return {};
}
