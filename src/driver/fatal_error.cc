// SPDX-License-Identifier: MIT
#include "driver/fatal_error.h"

#include "console/console.h"
#include "platform/base/error_messages.h"

namespace {

// Appends the highest digit first and keeps leading zeros: 0x0016 is shifted by 12, 8, 4 and 0,
// giving "0016".
void AppendHex4(std::string& text, std::uint16_t value) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) text += Digits[(value >> shift) & 0xF];
}

}  // namespace

std::string FatalErrorReport(std::uint8_t number, CallSite site) {
  std::string report{ErrorMessage(number)};
  report += " in ";
  report += "module ";
  // The name brings its own trailing blank, so two blanks stand before "at" in the finished line.
  report += ModuleName;
  report += " at address ";
  AppendHex4(report, site.fileCode);
  report += ':';
  AppendHex4(report, site.line);
  return report;
}

void ReportFatalError(Console& console, const FatalError& failure) {
  console.WritePlainLineEnd();
  console.WritePlainText(FatalErrorReport(failure.number, failure.site));
  console.WritePlainLineEnd();
}
