#include "driver/fatal_error.h"

#include <cstring>

#include "console/console_output.h"
#include "driver/end_of_run.h"
#include "driver/error_messages.h"

namespace {

// FNV-1a over the source file's base name, folded to 16 bits: stable from build
// to build, unlike a code address under address-space randomisation.
std::uint16_t FileCode(const char* path) {
  const char* base = std::strrchr(path, '/');
  base = base != nullptr ? base + 1 : path;
  std::uint32_t hash = 2166136261u;
  for (const char* c = base; *c != '\0'; ++c) {
    hash ^= static_cast<unsigned char>(*c);
    hash *= 16777619u;
  }
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFFu));
}

void AppendHex4(std::string& text, std::uint16_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
}

}  // namespace

FailureAddress FailureAddressOf(CallSite site) {
  return FailureAddress{FileCode(site.file), static_cast<std::uint16_t>(site.line)};
}

std::string FatalErrorReport(std::uint8_t number, FailureAddress address) {
  std::string report{ErrorMessage(number)};
  report += " in ";
  report += "module ";
  report += ModuleName;
  report += " at address ";
  AppendHex4(report, address.segment);
  report += ':';
  AppendHex4(report, address.offset);
  return report;
}

void RaiseFatalError(std::uint8_t number, CallSite site) {
  RunErrorNumber = number;
  ExitStatus = 255;
  WritePlainLineEnd();
  WritePlainText(FatalErrorReport(number, FailureAddressOf(site)));
  WritePlainLineEnd();
  EndRun();
}
