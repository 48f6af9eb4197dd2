// SPDX-License-Identifier: MIT
// Whether the tests are built under AddressSanitizer, as clang and g++ each
// say it: such a build reserves far more address space than any limit a
// test sets, so the tests of memory limits run without one or skip.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVDUMP_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOVDUMP_TEST_UNDER_ASAN 1
#endif
