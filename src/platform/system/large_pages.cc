// SPDX-License-Identifier: MIT
#include "platform/system/large_pages.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

void LargePageFree::operator()(char* block) const {
  std::free(block);
}

LargePageBlock AllocateLargePageBlock(std::size_t size) {
  void* block = std::aligned_alloc(LargePageSize, size);
  if (block == nullptr) throw std::bad_alloc();
  // Only advice: without large pages the block is as good, page by page.
  static_cast<void>(::madvise(block, size, MADV_HUGEPAGE));
  return LargePageBlock(static_cast<char*>(block));
}
