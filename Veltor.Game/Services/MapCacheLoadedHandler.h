#pragma once

// Work that must see the map cache before any lookup (say, maps found by a
// folder watcher): the cache calls each handler on the owner thread before
// Get, the map choices and enumeration, and disposes them with itself.

namespace Veltor {

class MapCache;

class MapCacheLoadedHandler {
public:
    virtual ~MapCacheLoadedHandler() = default;
    virtual void Run(MapCache& cache) = 0;
    virtual void Dispose() {}

protected:
    MapCacheLoadedHandler() = default;
    MapCacheLoadedHandler(const MapCacheLoadedHandler&) = default;
    MapCacheLoadedHandler& operator=(const MapCacheLoadedHandler&) = default;
};

} // namespace Veltor
