#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationLayerConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRendererConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/RestrictedTerrainOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlayConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MapSpriteSequencesConfigTests {

// The layers look the world's sequences up while they are made: listed
// before the sequences on the world descriptor, they are still made after.
TEST(MapSpriteSequencesConfigTest, TheLayersThatReadTheSequencesAreMadeAfterThemWhereverTheyAreListed) {
    struct Case {
        std::string name;
        std::function<std::shared_ptr<ComponentConfig>()> make;
    };
    const std::vector<Case> cases = {
        {"sight overlay", [] { return std::make_shared<SightOverlayConfig>(); }},
        {"restricted terrain", [] { return std::make_shared<RestrictedTerrainOverlayConfig>(); }},
        {"cell decorations", [] { return std::make_shared<CellDecorationLayerConfig>(); }},
        {"resource renderer", [] { return std::make_shared<ResourceFieldRendererConfig>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<ComponentConfig> layer = c.make();
        auto sequences = std::make_shared<MapSpriteSequencesConfig>();
        std::shared_ptr<EntityDescriptor> world = EntityDescriptor::FromConfigs("world", {layer, sequences});
        EXPECT_EQ(world->OrderedComponentConfigs(),
                  (std::vector<const ComponentConfig*>{sequences.get(), layer.get()}));
        // Without the sequences a layer is still made (it then draws nothing).
        EXPECT_EQ(EntityDescriptor::FromConfigs("world", {layer})->OrderedComponentConfigs(),
                  (std::vector<const ComponentConfig*>{layer.get()}));
    }
}

} // namespace MapSpriteSequencesConfigTests
} // namespace Veltor::Common
