/*
 * Gathers folder and name pairs from the map cache in one pass and opens the packages in a second,
 * so the enumeration is over before the first package is opened. The result is empty when the
 * content's map cache is not a MapCache.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Maps/BundledMapPackages.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCachePackageFiles.h"

namespace Veltor::Common {

std::vector<BundledMapPackage> BundledMapPackages(ContentContext& content, int32_t classification) {
    std::vector<std::pair<std::shared_ptr<WritableContentPackage>, std::string>> locations;
    if (auto* cache = dynamic_cast<MapCache*>(content.MapCache())) {
        MapCachePackageFiles::Enumeration files = cache->EnumeratePackageFiles(classification).Begin();
        // Dispose has to run on both ways out, so the handler repeats it before passing the error
        // on.
        try {
            while (files.MoveNext()) locations.emplace_back(files.Current().Folder, files.Current().Name);
        } catch (...) {
            files.Dispose();
            throw;
        }
        files.Dispose();
    }
    std::vector<BundledMapPackage> maps;
    for (const auto& [folder, name] : locations) {
        if (folder == nullptr) continue;
        if (std::shared_ptr<ContentPackage> package = folder->OpenPackage(name, content.FileSystem()))
            maps.push_back({std::move(package), name});
    }
    return maps;
}

} // namespace Veltor::Common
