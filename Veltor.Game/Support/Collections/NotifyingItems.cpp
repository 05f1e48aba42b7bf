#include "Veltor.Game/Support/Collections/NotifyingItems.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

void NotifyingItems::ThrowBadIndex(int32_t index, std::size_t count, bool allowEnd) {
    auto last = static_cast<int64_t>(count) - (allowEnd ? 0 : 1);
    throw ArgumentOutOfRangeError(
        "index", fmt::format("Index {} lies outside 0..{} of a collection of {} items.", index, last, count));
}

void NotifyingItems::ThrowBadCopyTarget(std::size_t arraySize, int32_t index, std::size_t count) {
    if (index < 0) throw ArgumentOutOfRangeError("arrayIndex", fmt::format("The start index {} is negative.", index));
    throw ArgumentError(fmt::format("{} items do not fit into an array of {} from index {}.", count, arraySize, index),
                        "destinationArray");
}

} // namespace Veltor
