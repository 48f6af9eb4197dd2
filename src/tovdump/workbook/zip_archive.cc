// SPDX-License-Identifier: MIT
#include "tovdump/workbook/zip_archive.h"

#include <zip.h>

#include <array>

namespace {

// The size of the blocks a part is unpacked in.
constexpr std::size_t BlockBytes = 64 * 1024;

// The text belongs to `error`, so it is copied before zip_error_fini releases it.
std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// The division drops the remainder: a limit of 67108864 bytes is shown as 64 MiB.
std::string TooLarge(const std::string& name, std::size_t limit) {
  return "its part " + name + " unpacks to more than " + std::to_string(limit / (1024 * 1024)) +
         " MiB, far more than a question bank needs; it is refused as a zip bomb would be";
}

}  // namespace

// Discards instead of closing, as nothing is ever to be written back. After a failed Open zip_ is
// null and there is nothing to free.
ZipArchive::~ZipArchive() {
  if (zip_ != nullptr) zip_discard(zip_);
}

Failure ZipArchive::Open(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the bytes. It reads them in place, which is why they must
  // outlive the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return "cannot be read as a zip archive: " + text;
  }
  // ZIP_CHECKCONS adds checks that the archive's headers agree with each other. On success the
  // archive takes over the source.
  zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (zip_ == nullptr) {
    // A failed open leaves the source with the caller, so it is freed here.
    zip_source_free(source);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return "is not a sound zip archive (" + text + "); is the workbook damaged or cut short?";
  }
  zip_error_fini(&error);
  return {};
}

// Answers no, without touching libzip, while no archive is open.
bool ZipArchive::Has(const std::string& name) const {
  return zip_ != nullptr && zip_name_locate(zip_, name.c_str(), 0) >= 0;
}

Failure ZipArchive::Read(const std::string& name, std::size_t limit,
                         const std::function<Failure(std::string_view)>& take) {
  zip_int64_t index = zip_name_locate(zip_, name.c_str(), 0);
  if (index < 0) return "has no part " + name + "; is it a workbook?";
  zip_stat_t stat;
  zip_stat_init(&stat);
  // Refuses by the declared size before anything is unpacked. A size that is absent or too small
  // does no harm to the bound, since the loop below counts the real bytes.
  if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
      (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit) {
    return TooLarge(name, limit);
  }
  zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    int code = zip_error_code_zip(zip_get_error(zip_));
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP) {
      return "is protected by a password; save it without one";
    }
    return "cannot unpack its part " + name + ": " + ZipErrorText(code);
  }
  std::array<char, BlockBytes> block;
  std::size_t total = 0;
  Failure failure;
  // Ends on a failure from `take`, a read error, the end of the part or the limit; each of these
  // falls through to zip_fclose.
  while (!failure) {
    zip_int64_t got = zip_fread(file, block.data(), block.size());
    if (got < 0) {
      failure = "cannot unpack its part " + name + ": " +
                ZipErrorText(zip_error_code_zip(zip_file_get_error(file))) +
                "; is the workbook damaged?";
      break;
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
    // Checked before `take` sees the block, so `take` is never given a byte past the limit. A part
    // of exactly `limit` bytes passes.
    if (total > limit) {
      failure = TooLarge(name, limit);
      break;
    }
    failure = take(std::string_view(block.data(), static_cast<std::size_t>(got)));
  }
  zip_fclose(file);
  return failure;
}

// On failure `bytes` keeps the blocks that came before it, so the caller must look at the failure
// first.
Failure ZipArchive::ReadWhole(const std::string& name, std::size_t limit, std::string& bytes) {
  bytes.clear();
  return Read(name, limit, [&bytes](std::string_view block) {
    bytes.append(block);
    return Failure();
  });
}
