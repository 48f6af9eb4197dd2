// SPDX-License-Identifier: MIT
// The report of --diff: as text for a person (record numbers, each change's
// field with its old and new text as the game shows it, renumbered runs in
// one line each), or as JSON for tools.
//
// JSON: {"old": {"file": ..., "questions": N}, "new": {...},
//        "removed": [QUESTION...], "added": [QUESTION...],
//        "changed": [{"number": N, "old_number": N, "question": [...],
//                     "fields": [{"field": "answer 2", "old": "...", "new": "..."}]}],
//        "renumbered": [{"old_number": N, "number": N}]}
// where QUESTION is a record as --json writes it (its number being its
// place in its own database), texts escaped as --json escapes them.
#pragma once

#include <string>

#include "tovdump/compare/database_diff.h"

struct DiffSides {
  std::string oldName;
  std::string newName;
  const DatabaseRecords* older;
  const DatabaseRecords* newer;
};

std::string FormatDiff(const DiffSides& sides, const DatabaseDiff& diff);
std::string FormatDiffJson(const DiffSides& sides, const DatabaseDiff& diff, bool utf8);
