// A question database written back as its source: seven lines per record,
// CR LF line ends, such that compiling the source gives the same bytes.
//
// Each field becomes one line: the field without the spaces that fill it out
// (the compiler fills them in again). When that leaves an LF as the last byte,
// one space follows it, because an LF directly before the line end's CR would
// make that CR a character of the line; the space is either filling the
// compiler puts back anyway or, on a full field, one byte past the width that
// the compiler cuts. A field that starts with an LF needs nothing: the line end
// before it is CR LF, and only that one LF belongs to the line end.
//
// No line can give a NUL or 0x1A byte, nor a CR that does not follow an LF,
// and the compiler numbers its records 1, 2, 3 ...: a database with any of
// these is refused rather than written back wrongly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dump/database_check.h"

// The source line that gives back `field` exactly (the field holds no
// unwritable byte).
std::string SourceLineFor(std::string_view field);
// Every reason why the database cannot be written back exactly; none for a
// database the compiler can make.
std::vector<DatabaseFault> FindUnwritableParts(std::string_view database);
// The source of the database into `source`; when there are reasons against
// it, they are the answer and `source` is left empty.
std::vector<DatabaseFault> WriteDatabaseSource(std::string_view database, std::string& source);
