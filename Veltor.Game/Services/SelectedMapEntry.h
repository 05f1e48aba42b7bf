#pragma once

// The lobby's test of the map cache against the map the game setup selected.

#include <string_view>

namespace Veltor {

class MapCache;
class MapCacheEntry;

// The entry of the selected map: its uid is exactly the selected map id.
bool IsSelectedMapEntry(std::string_view selectedMap, const MapCacheEntry& entry) noexcept;

// Whether the first entry of the selected map, in the cache's order, exists
// with its details at status 0 (available). Makes no entry.
bool IsSelectedMapAvailable(MapCache& cache, std::string_view selectedMap);

} // namespace Veltor
