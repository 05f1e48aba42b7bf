#pragma once

// What the map cache needs of the maps themselves: the entries it keeps,
// the uid and details a map package gives, and a map's preview image. The
// cache calls CreateEntry, MapUid and ReadDetails on the owner thread and
// RenderPreview on its loader thread.

#include "Veltor.Game/Services/MapEntryDetails.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class ContentPackage;
class MapCacheEntry;
class MapEntryCache;
class RawImage;

class MapEntrySource {
public:
    virtual ~MapEntrySource() = default;

    // Called once by the cache the source serves, before any other call:
    // entries that need their cache get it here.
    virtual void Attach(MapEntryCache& /*cache*/) {}
    // The entry for a uid the cache has not seen yet.
    virtual std::unique_ptr<MapCacheEntry> CreateEntry(std::string_view uid) = 0;
    // The uid of the map in the package; errors when it holds no map.
    virtual std::string MapUid(const ContentPackage& map) = 0;
    // The details of the map in the package, found in a folder of that
    // classification; `source` tells where it came from (0: a scan).
    virtual MapEntryDetails ReadDetails(const std::shared_ptr<ContentPackage>& map, int32_t classification,
                                        int32_t source) = 0;
    // Gives the entry the map of the package, found in `parent` (null when
    // unknown); by default the details ReadDetails gives.
    virtual void UpdateEntry(MapCacheEntry& entry, const std::shared_ptr<ContentPackage>& map,
                             const std::shared_ptr<ContentPackage>& parent, int32_t classification, int32_t source);
    // The map's preview image (called on the loader thread).
    virtual RawImage RenderPreview(const MapEntryDetails& details) = 0;

protected:
    MapEntrySource() = default;
    MapEntrySource(const MapEntrySource&) = default;
    MapEntrySource& operator=(const MapEntrySource&) = default;
};

} // namespace Veltor
