// SPDX-License-Identifier: MIT
#include "tovdump/banks/bank_text.h"

#include "tovdump/banks/markdown_text.h"

std::string BankTextAsText(std::string_view text, BankTextFormat format, TextFindings& found) {
  switch (format) {
    case BankTextFormat::Html:
      return HtmlAsText(text, found);
    case BankTextFormat::Markdown:
      return MarkdownAsText(text, found);
    case BankTextFormat::Plain:
      // Plain text has no markup to report on, so `found` stays as the caller gave it; only the
      // blanks are collapsed below.
      break;
  }
  return CollapsedBlanks(text);
}
