#pragma once

// The ContentRuntime::MapCaches factory of the engine's MapCache: a cache
// over the context's manifest and file system, owned by the context's
// owner dispatcher, with preview sheets of the size the context passes,
// that scans the manifest's map folders at once.

#include "Veltor.Game/Content/ContentRuntime.h"

#include <functional>
#include <memory>

namespace Veltor {

class MapEntrySource;
class MapRepositoryAccess;

// The map repository the caches use, when the installation has one.
struct MapCacheRepository {
    // Null: no details query and no downloads.
    std::shared_ptr<MapRepositoryAccess> Access;
    // Read when a cache is made (the user's setting); empty: no downloads.
    std::function<bool()> AllowDownloads;
};

// `sources` gives each new cache its map source; when empty, a
// CachedMapEntrySource over the context (MakeMapEntrySource).
ContentRuntime::MapCacheFactory
MakeMapCacheFactory(std::function<std::shared_ptr<MapEntrySource>(ContentContext& context)> sources = {},
                    MapCacheRepository repository = {});

// Entries that keep their MapEntry, with the context as their content and
// the grid type of the manifest's GridShape section, read once.
std::shared_ptr<MapEntrySource> MakeMapEntrySource(ContentContext& context);

} // namespace Veltor
