// SPDX-License-Identifier: MIT
// The unfinished mark of a database as the tests look at it and plant it:
// the extended attribute by its own name, through the system's calls.
#pragma once

#include <string>

// Whether the file at `path` carries the mark.
bool CarriesUnfinishedMark(const std::string& path);
// Puts the mark on the file at `path`, as a run that did not finish leaves it.
void PlantUnfinishedMark(const std::string& path);
