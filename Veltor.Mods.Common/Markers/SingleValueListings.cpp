/*
 * Yields a configured value once or not at all, depending on the map being played; a map that does
 * not match gives an empty sequence.
 */
#include "Veltor.Mods.Common/Markers/SingleValueListings.h"

#include <algorithm>

namespace Veltor::Common {

Generator<int32_t> SingleValueListings::ValueOnce(int32_t value) { co_yield value; }

// Taken by value so the coroutine holds its own copies while it is suspended.
Generator<int32_t> SingleValueListings::ForNamedMap(int32_t value, std::optional<std::string> mapName,
                                                    std::string mapPlayed) {
    if (!mapName || *mapName == mapPlayed) co_yield value;
}

Generator<int32_t> SingleValueListings::ForAllowedMap(int32_t value, std::vector<std::string> allow,
                                                      std::vector<std::string> deny, std::string mapPlayed) {
    const bool allowed = allow.empty() || std::find(allow.begin(), allow.end(), mapPlayed) != allow.end();
    const bool denied = std::find(deny.begin(), deny.end(), mapPlayed) != deny.end();
    // Deny wins: a map on both lists yields nothing.
    if (allowed && !denied) co_yield value;
}

} // namespace Veltor::Common
