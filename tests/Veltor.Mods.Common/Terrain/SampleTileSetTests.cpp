// The sample package's tile set, read by the terrain loader as the rules
// context of `make run` reads it.

#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace {

TEST(SampleTileSet, TheSampleRulesTakeTheirTileSetFromTheTerrainLoader) {
    TypeRegistry registry;
    registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
    ContentRuntime runtime(registry);
    runtime.Rules = std::make_shared<RulesContextCreator>(WithTerrainTileSets());
    InstalledPackages installed(std::vector<std::string>{std::string(VELTOR_SOURCE_DIR) + "/content"},
                                std::vector<std::string>{});
    ContentContext content(runtime, installed.Get("sample"), installed, false);
    std::shared_ptr<const RuleSet> rules = RuleSet::WithTileSet(content, "grassland");
    EXPECT_EQ(rules->TileSet().Id(), "grassland");
    EXPECT_EQ(rules->TileSet().DefaultTile(), TerrainTileRef(1, 0));
    content.Dispose();
    installed.Dispose();
}

} // namespace
} // namespace Veltor::Common
