#pragma once

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace Veltor {

// Sorts the values ascending in place and returns the middle one, or for an
// even count the mean of the two middle ones (truncated toward zero, in 64
// bits without overflow). IndexOutOfRangeError for no values.
inline int64_t MedianOfSorted(std::span<int64_t> values) {
    if (values.empty()) throw IndexOutOfRangeError("The median of no values is undefined.");
    std::sort(values.begin(), values.end());
    std::size_t mid = values.size() / 2;
    if (values.size() % 2 == 1) return values[mid];
    __extension__ using Wide = __int128;
    Wide sum = static_cast<Wide>(values[mid - 1]) + values[mid];
    return static_cast<int64_t>(sum / 2);
}

} // namespace Veltor
