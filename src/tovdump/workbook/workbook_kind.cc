// SPDX-License-Identifier: MIT
#include "tovdump/workbook/workbook_kind.h"

#include <string>

#include "tovdump/workbook/zip_archive.h"

namespace {

// The first bytes of a zip archive's first entry and of a compound file.
constexpr std::string_view ZipMagic = "PK\x03\x04";
constexpr std::string_view CompoundFileMagic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// What an OpenDocument spreadsheet says it is in its "mimetype" part.
constexpr std::string_view OdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";
// More than the longest such type (of a template), for the read of the part.
constexpr std::size_t MimeTypeBytes = 128;

struct KindByName {
  std::string_view extension;
  std::string_view name;
  WorkbookKind kind;
};

constexpr KindByName Kinds[] = {
    {".xlsx", "xlsx", WorkbookKind::Xlsx},
    {".xlsm", "", WorkbookKind::Xlsx},  // the same with macros, which are not run
    {".ods", "ods", WorkbookKind::Ods},
    {".xls", "xls", WorkbookKind::Xls},
};

bool EndsWithInAnyCase(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size()) return false;
  std::string_view end = name.substr(name.size() - extension.size());
  for (std::size_t at = 0; at < end.size(); ++at) {
    char c = end[at] >= 'A' && end[at] <= 'Z' ? static_cast<char>(end[at] - 'A' + 'a') : end[at];
    if (c != extension[at]) return false;
  }
  return true;
}

}  // namespace

WorkbookKind WorkbookKindOfContent(std::string_view bytes) {
  if (bytes.starts_with(CompoundFileMagic)) return WorkbookKind::Xls;
  if (!bytes.starts_with(ZipMagic)) return WorkbookKind::None;
  ZipArchive archive;
  if (archive.Open(bytes)) return WorkbookKind::None;
  if (archive.Has("xl/workbook.xml")) return WorkbookKind::Xlsx;
  std::string type;
  if (archive.Has("mimetype") && !archive.ReadWhole("mimetype", MimeTypeBytes, type) &&
      std::string_view(type).starts_with(OdsMimeType)) {
    return WorkbookKind::Ods;
  }
  return WorkbookKind::None;
}

WorkbookKind WorkbookKindOfName(std::string_view name) {
  for (const KindByName& known : Kinds) {
    if (EndsWithInAnyCase(name, known.extension)) return known.kind;
  }
  return WorkbookKind::None;
}

std::string_view WorkbookKindName(WorkbookKind kind) {
  for (const KindByName& known : Kinds) {
    if (known.kind == kind && !known.name.empty()) return known.name;
  }
  return {};
}

WorkbookKind WorkbookKindNamed(std::string_view name) {
  for (const KindByName& known : Kinds) {
    if (!known.name.empty() && known.name == name) return known.kind;
  }
  return WorkbookKind::None;
}
