#pragma once

// The benchmark program replaces the global operator new with one that
// counts every allocation (a relaxed increment), so that a benchmark can
// show that a path allocates nothing: read the count before and after.

#include <cstdint>

namespace VeltorBench {

int64_t AllocationsSoFar() noexcept;

} // namespace VeltorBench
