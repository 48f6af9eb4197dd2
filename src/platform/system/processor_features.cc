// SPDX-License-Identifier: MIT
#include "platform/system/processor_features.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

// Asked directly rather than through the compiler's feature table, whose
// start-up code probes dozens of features at every start of the program.
bool ProcessorRunsAvx2() {
#if defined(__x86_64__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid_max(0, nullptr) < 7) return false;
  __cpuid(1, eax, ebx, ecx, edx);
  if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return false;
  // The operating system's register state: bit 1 the SSE registers, bit 2
  // the upper halves of the AVX ones.
  unsigned stateLow = 0, stateHigh = 0;
  __asm__("xgetbv" : "=a"(stateLow), "=d"(stateHigh) : "c"(0));
  if ((stateLow & 0x6) != 0x6) return false;
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  return (ebx & bit_AVX2) != 0;
#else
  return false;
#endif
}
