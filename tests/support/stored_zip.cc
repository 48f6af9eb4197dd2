// SPDX-License-Identifier: MIT
#include "support/stored_zip.h"

#include <cstdint>

namespace {

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The fields that the local header and the central directory share: the
// version needed (2.0), no flags, stored, a time and date of 1980-01-01
// 00:00, the checksum, both sizes, the name's length.
void PutCommon(std::string& out, const std::string& name, const std::string& bytes) {
  Put16(out, 20);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, 0x21);
  Put32(out, Crc32(bytes));
  Put32(out, static_cast<std::uint32_t>(bytes.size()));
  Put32(out, static_cast<std::uint32_t>(bytes.size()));
  Put16(out, static_cast<std::uint32_t>(name.size()));
}

}  // namespace

std::string StoredZip(const ZipParts& parts) {
  std::string archive;
  std::string directory;
  for (const auto& [name, bytes] : parts) {
    std::uint32_t offset = static_cast<std::uint32_t>(archive.size());
    Put32(archive, 0x04034B50);  // a local header
    PutCommon(archive, name, bytes);
    Put16(archive, 0);  // no extra field
    archive += name;
    archive += bytes;
    Put32(directory, 0x02014B50);  // its entry in the central directory
    Put16(directory, 20);          // made by version 2.0
    PutCommon(directory, name, bytes);
    Put16(directory, 0);  // no extra field
    Put16(directory, 0);  // no comment
    Put16(directory, 0);  // on disk 0
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += name;
  }
  std::uint32_t directoryOffset = static_cast<std::uint32_t>(archive.size());
  archive += directory;
  Put32(archive, 0x06054B50);  // the end of the central directory
  Put16(archive, 0);           // this disk
  Put16(archive, 0);           // the directory's disk
  Put16(archive, static_cast<std::uint32_t>(parts.size()));
  Put16(archive, static_cast<std::uint32_t>(parts.size()));
  Put32(archive, static_cast<std::uint32_t>(directory.size()));
  Put32(archive, directoryOffset);
  Put16(archive, 0);  // no comment
  return archive;
}
