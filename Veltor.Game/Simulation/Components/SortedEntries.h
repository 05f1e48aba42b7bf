#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Veltor {

// Searches of the registry's entity lists, which are sorted by entity ID.
struct SortedEntries {
    // The first index whose ID is not below `id` (unsigned comparison), or
    // the length when there is none. Halving from [0, length): the first
    // probe is length / 2. The probe order is fixed so that every build looks
    // at the same entries.
    static std::size_t BinarySearch(std::span<const uint32_t> ids, uint32_t id) noexcept {
        std::size_t low = 0, high = ids.size();
        while (low != high) {
            std::size_t mid = (low + high) / 2;
            if (ids[mid] < id)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }
};

} // namespace Veltor
