// The layout check of a question database: a whole number of 327-byte
// records, numbered 1, 2, 3 ... in order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One fault of a database, at the byte where it lies.
struct DatabaseFault {
  std::size_t offset;
  std::string text;
};

// The number of whole records in a database image.
std::size_t WholeRecords(std::string_view database);
// The fault of a length that is not a multiple of 327, if there is one.
std::vector<DatabaseFault> CheckDatabaseLength(std::string_view database);
// Every fault of the image: its length, and each record whose number is not its place.
std::vector<DatabaseFault> CheckDatabase(std::string_view database);
