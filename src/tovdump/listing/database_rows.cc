// SPDX-License-Identifier: MIT
#include "tovdump/listing/database_rows.h"

#include "tovdump/records/database_check.h"
#include "tovdump/records/record_fields.h"

bool DatabaseRows::Next(ListedQuestion& question) {
  std::string_view record;
  if (!records_.Next(record)) {
    DatabaseFault tail;
    if (!records_.Failure().empty()) {
      trouble_ = records_.Failure();
    } else if (FindTailFault(records_.Records(), records_.TailBytes(), tail)) {
      trouble_ = tail.text;
    }
    return false;
  }
  question.place = records_.Index() + 1;
  question.record = record;
  question.written.reset();
  // A record whose number is not its place is found by its place.
  question.origin.clear();
  if (StoredNumber(record) != static_cast<std::int64_t>(question.place)) {
    question.origin = "record " + std::to_string(question.place);
  }
  return true;
}
