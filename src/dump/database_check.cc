/*
 * Finds where a database image departs from its layout. WholeRecords sets how many records can be
 * looked at; CheckDatabase compares the stored number of each with its place and adds the length
 * fault last, so the faults stand in order of offset.
 */
#include "dump/database_check.h"

#include "dump/record_fields.h"

namespace {

// The highest number a record can hold, and so the most records a database has.
constexpr std::size_t LastRecordNumber = 32767;

}  // namespace

std::size_t WholeRecords(std::string_view database) {
  return database.size() / RecordLength;
}

std::vector<DatabaseFault> CheckDatabaseLength(std::string_view database) {
  std::size_t whole = WholeRecords(database);
  // For 700 bytes there are 2 whole records and a rest of 46, reported at offset 654.
  std::size_t rest = database.size() - whole * RecordLength;
  if (rest == 0) return {};
  return {{whole * RecordLength, "the last " + std::to_string(rest) +
                                     " bytes make no whole record (records are 327 bytes)"}};
}

std::vector<DatabaseFault> CheckDatabase(std::string_view database) {
  std::vector<DatabaseFault> faults;
  std::size_t whole = WholeRecords(database);
  for (std::size_t index = 0; index < whole; ++index) {
    std::size_t place = index + 1;
    int number = StoredNumber(RecordBytes(database, index));
    // Tested before the number itself: no stored number could match a place such as 32768, so the
    // reason given is the limit.
    if (place > LastRecordNumber) {
      faults.push_back({index * RecordLength, "record " + std::to_string(place) +
                                                  " lies beyond the last possible record 32767"});
    } else if (number != static_cast<int>(place)) {
      faults.push_back({index * RecordLength, "record " + std::to_string(place) + " has number " +
                                                  std::to_string(number) + ", expected " +
                                                  std::to_string(place)});
    }
  }
  for (DatabaseFault& fault : CheckDatabaseLength(database)) faults.push_back(std::move(fault));
  return faults;
}
