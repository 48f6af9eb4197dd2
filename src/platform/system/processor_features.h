// SPDX-License-Identifier: MIT
// What the processor offers beyond the x86-64 base, asked of the processor
// itself.
#pragma once

// True when the processor runs AVX2 and the operating system saves its 256-bit
// registers with the rest of a task's state. A few CPUID instructions, each a
// trap to the hypervisor in a virtual machine: ask once and keep the answer.
bool ProcessorRunsAvx2();
