/*
 * Drives a restricted terrain overlay against a small test world and reads back which cells carry
 * its mark sprite. Load builds the world, constructs the overlay and then runs WorldLoaded, the
 * step that gives the overlay its sprite layer. The tests then change terrain in the map and look
 * at the layer, dispose the overlay and check that it no longer reacts, or give it sequences that
 * make construction or loading throw.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/RestrictedTerrainOverlay.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include "../../Terrain/LayerWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace RestrictedTerrainOverlayTests {

constexpr const char* Sequences = "overlay:\n"
                                  "    restricted:\n        Length: 2\n        Scale: 2\n"
                                  "    blended:\n        Length: 1\n        Blend: 3\n";

// The test tile set: template 1 is Grass, template 2 Rock.
class RestrictedTerrainOverlayTest : public Veltor::Testing::LayerWorldTest {
protected:
    // The overlay goes before the base fixture, since it was built on that fixture's world. A test
    // that has already disposed it is fine, because a second Dispose does nothing.
    void TearDown() override {
        if (overlay != nullptr) overlay->Dispose();
        overlay.reset();
        LayerWorldTest::TearDown();
    }
    // Grass is the sole allowed type, so template 1 stays clear and template 2 gets the mark. The
    // config is filled in before the overlay is constructed from it.
    RestrictedTerrainOverlay& Load(WorldKind kind = WorldKind::Match) {
        config.AllowedTerrainTypes = {"Grass"};
        Build(Sequences, kind);
        overlay = std::make_unique<RestrictedTerrainOverlay>(World(), config, sequences.get());
        overlay->WorldLoaded(World(), Renderer());
        return *overlay;
    }
    bool Marked(PackedCell cell) {
        return Shows(*overlay->Layer(), cell.ToMapCoord(Map().GridTypeValue()), *overlay->MarkSprite());
    }

    RestrictedTerrainOverlayConfig config;
    std::unique_ptr<RestrictedTerrainOverlay> overlay;
};

TEST_F(RestrictedTerrainOverlayTest, DisallowedTerrainAndRampsAreMarkedAsTheMapChanges) {
    RestrictedTerrainOverlay& o = Load(WorldKind::MapEditing);
    EXPECT_EQ(o.SpriteScale(), 2.0f);
    EXPECT_EQ(o.MarkSprite(), &sequences->GetSequence("overlay", "restricted")->SpriteForFrame(0));
    EXPECT_FALSE(o.Enabled());
    EXPECT_FALSE(Marked(PackedCell(2, 3)));
    EXPECT_TRUE(ShowsNothing(*o.Layer(), MapCoord(2, 3)));

    // An editor's tile change shows at once, though the overlay is hidden.
    Map().Tiles().Set(PackedCell(2, 3), TerrainTileRef(2, 0));
    EXPECT_TRUE(Marked(PackedCell(2, 3)));
    Map().Tiles().Set(PackedCell(2, 3), TerrainTileRef(1, 0));
    EXPECT_FALSE(Marked(PackedCell(2, 3)));
    EXPECT_TRUE(ShowsNothing(*o.Layer(), MapCoord(2, 3))); // the fallback draws nothing
    // So does forced terrain.
    Map().CustomTerrain().Set(PackedCell(4, 4), 1);
    EXPECT_TRUE(Marked(PackedCell(4, 4)));
    // An allowed cell with a ramp.
    Map().Ramps().Set(PackedCell(5, 1), 1);
    // The tile and forced terrain writes above showed up by themselves; after the ramp write the
    // test asks for the update of this one cell explicitly.
    o.UpdateCell(PackedCell(5, 1));
    EXPECT_TRUE(Marked(PackedCell(5, 1)));
    o.UpdateCell(PackedCell(-1, 1)); // outside: nothing

    // Drawn only while enabled.
    const std::size_t before = Graphics().draws.size();
    o.Render(Renderer());
    EXPECT_EQ(Graphics().draws.size(), before);
    o.SetEnabled(true);
    o.DrawOverTerrain(Renderer());
    EXPECT_EQ(Graphics().draws.size(), before + 1);
}

TEST_F(RestrictedTerrainOverlayTest, TheLayerIsReleasedOnceAndTheMapNoLongerFollowed) {
    RestrictedTerrainOverlay& o = Load();
    o.Dispose();
    // Repeating the call must not release twice: the count of shared index users below has to end
    // at exactly 0.
    o.Dispose();
    EXPECT_TRUE(o.Layer()->IsDisposed());
    EXPECT_EQ(CellSpriteLayer::SharedIndexUsers(World()), 0);
    Map().Tiles().Set(PackedCell(2, 3), TerrainTileRef(2, 0));
    EXPECT_FALSE(Marked(PackedCell(2, 3)));
    EXPECT_THROW(o.WorldLoaded(World(), Renderer()), InvalidOperationError);
}

TEST_F(RestrictedTerrainOverlayTest, ASpriteOfAnotherBlendModeOrNoneFailsTheLoad) {
    Build(Sequences);
    config.Sequence = "blended";
    RestrictedTerrainOverlay blended(World(), config, sequences.get());
    EXPECT_THROW(blended.WorldLoaded(World(), Renderer()), ContentError);
    // Null sequences pass construction and are reported at load time, whereas an unknown sequence
    // name already throws in the constructor.
    RestrictedTerrainOverlay blind(World(), config, nullptr);
    EXPECT_THROW(blind.WorldLoaded(World(), Renderer()), InvalidOperationError);
    config.Sequence = "missing";
    EXPECT_THROW(RestrictedTerrainOverlay(World(), config, sequences.get()), InvalidOperationError);
}

} // namespace RestrictedTerrainOverlayTests
} // namespace Veltor::Common
