// SPDX-License-Identifier: MIT
// The forms a command's output may take where it has a choice: a report as
// lines or as JSON, and a database's code page 437 texts as text or as their
// bytes. The export, --diff and --stats share them.
#pragma once

// The form of the --diff and --stats reports.
enum class ReportForm {
  Text,  // lines for the operator
  Json,  // --json beside --diff or --stats: one JSON document, for tools
};

// How a database's texts go out where they can go either way: the source
// and every JSON document. The other forms are UTF-8 always.
enum class TextForm {
  Decoded,  // decoded from code page 437 into UTF-8
  Bytes,    // --bytes: the source's bytes as stored; in JSON each byte past ASCII as \u00XX
};
