/*
 * Builds the callable that makes a map cache for a content context, and the default source of map
 * entries for such a cache. MakeMapCacheFactory binds the source maker and the repository once;
 * each call of the result then fills a Setup from the context it is given, builds the cache and
 * scans its map folders before handing it over.
 */
#include "Veltor.Game/Context/MapCacheFactory.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/ContentMapEntryContent.h"
#include "Veltor.Game/Services/CachedMapEntrySource.h"
#include "Veltor.Game/Services/GridTypeSource.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapEntrySource.h"
#include "Veltor.Game/Services/MapRepositoryAccess.h"

namespace Veltor {

std::shared_ptr<MapEntrySource> MakeMapEntrySource(ContentContext& context) {
    CachedMapEntrySource::Options options;
    options.Content = std::make_shared<ContentMapEntryContent>(context);
    // The manifest lives as long as the context, which disposes its cache
    // before it.
    options.ReadGridType = [manifest = context.Manifest()] { return GridTypeSource(*manifest).Read(); };
    return std::make_shared<CachedMapEntrySource>(std::move(options));
}

ContentRuntime::MapCacheFactory
MakeMapCacheFactory(std::function<std::shared_ptr<MapEntrySource>(ContentContext& context)> sources,
                    MapCacheRepository repository) {
    // Both arguments are moved into the closure, so the factory can outlive this call.
    return [sources = std::move(sources), repository = std::move(repository)](
               ContentContext& context, MapCacheKind mode, const std::shared_ptr<OwnerThreadDispatcher>& dispatcher,
               int32_t sheetSize) -> std::unique_ptr<ContentMapCache> {
        MapCache::Setup setup;
        setup.Manifest = context.Manifest();
        setup.FileSystem = context.FileSystem();
        setup.Mode = mode;
        setup.Owner = dispatcher;
        setup.SheetSize = sheetSize;
        setup.Source = sources ? sources(context) : MakeMapEntrySource(context);
        setup.Repository = repository.Access;
        // The callback is asked again for each new cache, so a changed setting reaches the next
        // one made.
        setup.AllowDownloads = repository.Access != nullptr && repository.AllowDownloads && repository.AllowDownloads();
        auto cache = std::make_unique<MapCache>(std::move(setup));
        cache->ScanMapFolders();
        return cache;
    };
}

} // namespace Veltor
