#include "Veltor.Game/Context/MapCacheFactory.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapEntrySource.h"
#include "Veltor.Game/Services/PackageMapSource.h"

namespace Veltor {

ContentRuntime::MapCacheFactory MakeMapCacheFactory(
    std::function<std::shared_ptr<MapEntrySource>(ContentContext& context)> sources) {
    return [sources = std::move(sources)](ContentContext& context, MapCacheKind mode,
                                          const std::shared_ptr<OwnerThreadDispatcher>& dispatcher,
                                          int32_t sheetSize) -> std::unique_ptr<ContentMapCache> {
        MapCache::Setup setup;
        setup.Manifest = context.Manifest();
        setup.FileSystem = context.FileSystem();
        setup.Mode = mode;
        setup.Owner = dispatcher;
        setup.SheetSize = sheetSize;
        setup.Source = sources ? sources(context) : std::make_shared<PackageMapSource>();
        auto cache = std::make_unique<MapCache>(std::move(setup));
        cache->ScanMapFolders();
        return cache;
    };
}

} // namespace Veltor
