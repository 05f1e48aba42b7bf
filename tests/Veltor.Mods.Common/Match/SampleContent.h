/*
 * Registers the engine's and the rules library's types, gives the runtime its factories, finds the
 * installed packages and opens a content context on "sample". The constructor does this in an
 * order in which later steps use the results of earlier ones. A test then reads content directly
 * or asks MapId for a map's id by title.
 */
#pragma once

// The bundled sample package from the source tree, with the rules
// library's types, weapons and tile sets, for tests that build worlds over
// the real content.

#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::Testing {

struct SampleContent {
    SampleContent() {
        registry.AddModule(TypeRegistry::EngineModuleName, &::Veltor::RegisterTypes);
        registry.AddModule("Veltor.Mods.Common", &::Veltor::Common::RegisterTypes);
        runtime.Rules = std::make_shared<RulesContextCreator>(WithWeapons(WithTerrainTileSets(), registry));
        runtime.MapCaches = MakeMapCacheFactory();
        // The build has to define VELTOR_SOURCE_DIR, and the tests need that source tree when they
        // run.
        const std::vector<std::string> folders = {(std::filesystem::path(VELTOR_SOURCE_DIR) / "content").string()};
        installed = std::make_unique<InstalledPackages>(folders, std::vector<std::string>{});
        content = std::make_unique<ContentContext>(runtime, installed->Get("sample"), *installed, false);
    }
    // The context is built on the runtime and the packages, so it goes before them.
    ~SampleContent() { content.reset(); }

    // The id of the map of that title; empty when there is none.
    std::string MapId(std::string_view title) {
        // A cache of another type, or none at all, gives the same empty id as an unknown title.
        auto* maps = dynamic_cast<MapCache*>(content->MapCache());
        if (maps == nullptr) return {};
        for (MapCacheEntry* entry : maps->Entries()) {
            // Entries without a map object are passed over. The title has to match exactly, and of
            // two maps with one title the first wins.
            const MapEntry* map = entry->MapObject();
            if (map != nullptr && map->Title() == title) return entry->Uid();
        }
        return {};
    }

    // Declared before runtime, whose initializer uses it.
    TypeRegistry registry;
    ContentRuntime runtime{registry};
    std::unique_ptr<InstalledPackages> installed;
    std::unique_ptr<ContentContext> content;
};

} // namespace Veltor::Common::Testing
