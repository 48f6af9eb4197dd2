// SPDX-License-Identifier: MIT
// Blocks of memory that a program fills once and in full (an output held back
// until it is complete), asked for in the system's large pages where it has
// them: the first touch of such a block then costs one page fault per 2 MiB
// instead of one per 4 KiB.
#pragma once

#include <cstddef>
#include <memory>

struct LargePageFree {
  void operator()(char* block) const;
};
using LargePageBlock = std::unique_ptr<char[], LargePageFree>;

// The size of a large page on the processors the program is built for.
inline constexpr std::size_t LargePageSize = 2 * 1024 * 1024;

// A block of `size` bytes (a multiple of LargePageSize), aligned to a large
// page and marked for large pages (advice the system may ignore); throws
// std::bad_alloc when no memory can be had.
LargePageBlock AllocateLargePageBlock(std::size_t size);
