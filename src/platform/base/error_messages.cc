// SPDX-License-Identifier: MIT
#include "platform/base/error_messages.h"

#include <array>
#include <utility>

namespace {

// Finds an error number's text by a linear search of a fixed table, with one fallback text. Keep
// the array size equal to the rows: spare entries would hold number 0 and an empty text, which a
// lookup of 0 would then find.
constexpr std::array<std::pair<std::uint8_t, std::string_view>, 16> ErrorMessages{{
    {5, "Illegal function call"},
    {7, "Out of memory"},
    {14, "Out of string space"},
    {25, "Device fault"},
    {53, "File not found"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {75, "Path/File access error"},
}};

}  // namespace

std::string_view ErrorMessage(std::uint8_t number) {
  for (const auto& [n, text] : ErrorMessages) {
    if (n == number) return text;
  }
  return "Unprintable error";
}
