#pragma once

// How the map cache's preview loader sleeps while it has nothing to do:
// Wait blocks until Set; each Set lets one Wait through.

namespace Veltor {

class MapCacheWakeSignal {
public:
    virtual ~MapCacheWakeSignal() = default;
    virtual void Wait() = 0;
    virtual void Set() = 0;
    virtual void Dispose() = 0;

protected:
    MapCacheWakeSignal() = default;
    MapCacheWakeSignal(const MapCacheWakeSignal&) = default;
    MapCacheWakeSignal& operator=(const MapCacheWakeSignal&) = default;
};

} // namespace Veltor
