#pragma once

// A content "alpha" in a temporary folder whose manifest lists map folders,
// with a file system that has it mounted, for tests of the map cache's
// folder walks; and a map source for caches that only walk folders.

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntrySource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Testing {

class NoMapsSource final : public MapEntrySource {
public:
    std::unique_ptr<MapCacheEntry> CreateEntry(std::string_view uid) override {
        return std::make_unique<MapCacheEntry>(std::string(uid));
    }
    std::string MapUid(const ContentPackage&) override { throw ContentError("no maps here"); }
    MapEntryDetails ReadDetails(const std::shared_ptr<ContentPackage>&, int32_t, int32_t) override { return {}; }
    RawImage RenderPreview(const MapEntryDetails&) override { throw NotSupportedError("no previews"); }
};

struct MapFolderTable {
    MapFolderTable() {
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
        package = std::make_shared<FolderPackage>((temp / "alpha").string());
        files = std::make_unique<ContentFileSystem>("alpha", nullptr, std::vector<std::unique_ptr<PackageLoader>>{});
        files->Mount(package, "alpha");
    }

    // The manifest with these lines (already indented) as its table.
    void UseTable(const std::string& table) {
        WriteFileText(temp / "alpha" / "manifest.yaml",
                      "Packages: Default\nContextObject: None\nMapFoldersSection:\n" + table);
        manifest = std::make_unique<ContentManifest>("alpha", package, "manifest.yaml");
        ObjectCreator creator(*manifest, registry);
        manifest->LoadCustomSections(creator);
    }

    TempDirectory temp;
    TypeRegistry registry;
    std::shared_ptr<FolderPackage> package;
    std::unique_ptr<ContentFileSystem> files;
    std::unique_ptr<ContentManifest> manifest;
};

} // namespace Veltor::Testing
