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

// `sources` gives each new cache its map source; when empty, a
// CachedMapEntrySource over the context (MakeMapEntrySource).
ContentRuntime::MapCacheFactory MakeMapCacheFactory(
    std::function<std::shared_ptr<MapEntrySource>(ContentContext& context)> sources = {});

// Entries that keep their MapEntry, with the context as their content and
// the grid type of the manifest's GridShape section, read once.
std::shared_ptr<MapEntrySource> MakeMapEntrySource(ContentContext& context);

} // namespace Veltor
