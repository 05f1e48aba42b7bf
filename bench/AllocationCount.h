#pragma once

// How many heap allocations the benchmark program has made so far: the
// program's operator new counts them (FrameLoopBench.cpp).

#include <cstdint>

namespace VeltorBench {

int64_t AllocationCount() noexcept;

} // namespace VeltorBench
