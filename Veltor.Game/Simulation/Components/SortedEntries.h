#pragma once

#include <algorithm>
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
        return BinarySearchIn(ids, 0, ids.size(), id);
    }

    // The same index, searched first next to a hint (the index an earlier
    // search found): the world walks its entities in ID order, so one
    // entity's lookup mostly lands one entry after the last entity's. Two
    // steps away from the hint (1, then 2 further), then halving of the rest
    // of that side; any hint gives the right index, a far one costs at most
    // three probes more than halving the whole list.
    static std::size_t FindNear(std::span<const uint32_t> ids, uint32_t id, std::size_t hint) noexcept {
        const std::size_t n = ids.size();
        if (n == 0) return 0;
        const std::size_t at = std::min(hint, n - 1);
        if (ids[at] < id) {
            std::size_t low = at + 1; // every index below is below the ID
            for (std::size_t step = 1; step <= 2; step *= 2) {
                const std::size_t probe = low - 1 + step;
                if (probe >= n) return BinarySearchIn(ids, low, n, id);
                if (ids[probe] >= id) return BinarySearchIn(ids, low, probe, id);
                low = probe + 1;
            }
            return BinarySearchIn(ids, low, n, id);
        }
        std::size_t high = at; // its ID is not below the ID
        for (std::size_t step = 1; step <= 2; step *= 2) {
            if (high == 0) return 0;
            const std::size_t probe = high >= step ? high - step : 0;
            if (ids[probe] < id) return BinarySearchIn(ids, probe + 1, high, id);
            high = probe;
        }
        return BinarySearchIn(ids, 0, high, id);
    }

private:
    // The first index in [low, high) whose ID is not below `id`, else high.
    static std::size_t BinarySearchIn(std::span<const uint32_t> ids, std::size_t low, std::size_t high,
                                      uint32_t id) noexcept {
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
