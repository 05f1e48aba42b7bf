/*
 * Mounts the content's own package, then the installed packages its aliases name. The type
 * description has LoadPackageRoots fill the PackageRoots field from the Packages section; Mount
 * reads that field, so it must be loaded before Mount runs.
 */
#include "Veltor.Game/Content/Packages/DefaultLoader.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentPathRules.h"
#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor {

const TypeInfo& DefaultLoader::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DefaultLoader>("DefaultLoader")
            .Base<PackageMountLoader>()
            .Field(std::string(ContentPathRules::PackageRootsKey), &DefaultLoader::PackageRoots,
                   FieldOptions::CustomLoader("LoadPackageRoots"))
            .Loader("LoadPackageRoots", &DefaultLoader::LoadPackageRoots)
            .Creatable();
    return info;
}

std::optional<TextNode> DefaultLoader::LoadPackageRoots(const TextNode& packagesNode) {
    for (const TextEntry& child : packagesNode.Children())
        if (child.Key().View() == ContentPathRules::PackageRootsKey) return child.Node();
    return std::nullopt;
}

void DefaultLoader::Mount(ContentFileSystem& fileSystem, ObjectCreator& /*creator*/) {
    const std::string& id = fileSystem.ContentId();
    // Content "tesk" is mounted as "$tesk", even when the section has no PackageRoots.
    fileSystem.MountByName("$" + id, id);
    if (!PackageRoots) return;
    for (const TextEntry& child : PackageRoots->Children()) {
        std::string_view key = child.Key().View();
        std::string_view alias = child.Node().Value().View();
        // "$common: shared" mounts shared as "$common". The key "$" alone, a key without the "$"
        // and an empty value are skipped.
        if (key.size() < 2 || key.front() != '$' || alias.empty()) continue;
        fileSystem.MountByName(key, std::string(alias));
    }
}

} // namespace Veltor
