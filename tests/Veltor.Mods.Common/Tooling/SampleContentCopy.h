#pragma once

// The content of a package folder set up by a test (usually a copy of the
// sample package) as the utility program opens it: the engine's and the
// shared rules' classes plus the test's own, the weapon and terrain set
// loaders, the map caches, and a utility context over the package.

#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

struct SampleContentCopy {
    SampleContentCopy() = default;
    SampleContentCopy(const SampleContentCopy&) = delete;
    SampleContentCopy& operator=(const SampleContentCopy&) = delete;
    ~SampleContentCopy() {
        utility.reset();
        content.reset();
    }

    // Opens the package of that name in the folder of packages, with the
    // test's classes added by registerTypes.
    void Open(const std::filesystem::path& packages, const std::string& name, void (*registerTypes)(TypeRegistry&)) {
        registry.AddModule(TypeRegistry::EngineModuleName, &::Veltor::RegisterTypes);
        registry.AddModule("Veltor.Mods.Common", &RegisterTypes);
        if (registerTypes != nullptr) registry.AddModule("Veltor.Mods.Common", registerTypes);
        runtime.Rules = std::make_shared<RulesContextCreator>(WithWeapons(WithTerrainTileSets(), registry));
        runtime.MapCaches = MakeMapCacheFactory();
        installed = std::make_unique<InstalledPackages>(std::vector<std::string>{packages.string()},
                                                        std::vector<std::string>{});
        content = std::make_unique<ContentContext>(runtime, installed->Get(name), *installed, false);
        utility = std::make_unique<UtilityContext>(*content, *installed);
    }

    TypeRegistry registry;
    ContentRuntime runtime{registry};
    std::unique_ptr<InstalledPackages> installed;
    std::unique_ptr<ContentContext> content;
    std::unique_ptr<UtilityContext> utility;
};

} // namespace Veltor::Common::Testing
