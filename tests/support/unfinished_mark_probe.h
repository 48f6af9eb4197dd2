// SPDX-License-Identifier: MIT
// The unfinished mark of a database as the tests look at it and plant it,
// in its two forms, written out by hand: the extended attribute by its own
// name, and the marker file beside the database that names it by device
// and inode.
#pragma once

#include <string>

// Whether the file at `path` carries the mark: the attribute, or a marker
// beside it that names it.
bool CarriesUnfinishedMark(const std::string& path);
// The attribute's value ("" as a killed run leaves it, or "ended ..."), or
// nothing when the file has none.
std::string UnfinishedMarkValue(const std::string& path);
// Puts the attribute on the file at `path` as a run that was killed leaves
// it: no end recorded.
void PlantUnfinishedMark(const std::string& path);
// Puts the attribute on the file at `path` as a run that stopped under its
// own control (F10, a failure) leaves it: the file as it is now.
void PlantEndedMark(const std::string& path);
// Writes the marker beside the file at `path`, naming it, with the end
// recorded (the file as it is now) or not.
void PlantMarker(const std::string& path, bool ended);
// The marker beside the file at `path`: its path.
std::string MarkerBeside(const std::string& path);
