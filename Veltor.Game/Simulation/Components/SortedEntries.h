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

    // Find's factor from an ID's distance to the first ID to its index:
    // (length - 1) / (last - first) in 32.32 fixed point; 0 when the list
    // holds fewer than two distinct IDs.
    static uint64_t GuessScale(std::span<const uint32_t> ids) noexcept {
        if (ids.size() < 2 || ids.size() - 1 > UINT32_MAX) return 0;
        const uint64_t span = ids.back() - ids.front();
        return span == 0 ? 0 : (uint64_t{ids.size() - 1} << 32) / span;
    }

    // The same index, found from a guess: IDs are handed out in order and
    // mostly spread evenly over a list, so the ID's place between the first
    // and the last ID is close to its index. From there the search widens in
    // steps 1, 2, 4 ... until it brackets the index, then halves the bracket:
    // a few probes near the guess instead of a walk over the whole list
    // (a lookup by a component's entity runs for many entities every tick).
    // The scale is the list's GuessScale, kept by the list's owner so that a
    // lookup needs no division; any scale gives the right index, a wrong one
    // only more probes.
    static std::size_t Find(std::span<const uint32_t> ids, uint32_t id, uint64_t scale) noexcept {
        const std::size_t n = ids.size();
        if (n == 0 || id <= ids[0]) return 0;
        if (id > ids[n - 1]) return n;
        const std::size_t guess = std::min(static_cast<std::size_t>((uint64_t{id - ids[0]} * scale) >> 32), n - 1);
        std::size_t low, high; // the index lies in [low, high]
        if (ids[guess] < id) {
            low = guess + 1;
            for (std::size_t step = 1;; step *= 2) {
                const std::size_t probe = low - 1 + step;
                if (probe >= n) {
                    high = n;
                    break;
                }
                if (ids[probe] >= id) {
                    high = probe;
                    break;
                }
                low = probe + 1;
            }
        } else {
            high = guess;
            for (std::size_t step = 1;; step *= 2) {
                if (high == 0) {
                    low = 0;
                    break;
                }
                const std::size_t probe = high >= step ? high - step : 0;
                if (ids[probe] < id) {
                    low = probe + 1;
                    break;
                }
                high = probe;
            }
        }
        return BinarySearchIn(ids, low, high, id);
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
