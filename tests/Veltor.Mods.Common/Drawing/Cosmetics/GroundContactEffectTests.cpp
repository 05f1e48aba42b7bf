/*
 * Arms a ground-contact effect by hand and checks when it spawns and when it refuses to be armed.
 * The fixture wraps a TrailEffectWorld whose mover carries the component, and At moves that mover
 * to a chosen height. Landing arms the component, and a following tick spawns the effect and
 * disarms it.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/GroundContactEffect.h"

#include "TrailEffectWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace GroundContactEffectTests {

using TrailEffectTesting::TrailEffectWorld;

struct GroundContactTest : ::testing::Test {
    GroundContactTest() {
        contact->Image = "fx";
        contact->Sequences = {"puff"};
    }
    // Built on first use, with the factory reading the shared config when the mover is created.
    TrailEffectWorld& World() {
        if (!world)
            world = std::make_unique<TrailEffectWorld>(
                std::vector<TrailEffectWorld::Factory>{[this](EntityInitContext& c) { return contact->Create(c); }});
        return *world;
    }
    GroundContactEffect& Contact() { return World().Mover().Get<GroundContactEffect>(); }
    // The first call also creates the mover, because Spot looks it up.
    void At(int32_t z) { World().Spot().at = Int3Position(2600, 2700, z); }

    std::shared_ptr<GroundContactEffectConfig> contact = std::make_shared<GroundContactEffectConfig>();
    std::unique_ptr<TrailEffectWorld> world;
};

TEST_F(GroundContactTest, ArmedItSpawnsOnceAtMostMaxHeightAboveTheGround) {
    At(757);
    Contact().Landing(World().Mover());
    ASSERT_TRUE(Contact().Armed());
    EXPECT_EQ(World().TickAndCount(), 0u) << "757 is above the limit";
    // No second Landing is needed: the tick spent too high spawned nothing and left the component
    // armed.
    At(756);
    EXPECT_EQ(World().TickAndCount(), 1u);
    EXPECT_EQ(World().Fresh()[0]->Position(), Int3Position(2600, 2700, 0)) << "on the ground below";
    EXPECT_FALSE(Contact().Armed());
    At(0);
    EXPECT_EQ(World().TickAndCount(), 0u) << "nothing more until armed again";
    Contact().Landing(World().Mover());
    EXPECT_EQ(World().TickAndCount(), 1u);
}

TEST_F(GroundContactTest, ListedTerrainArmsOnlyOverThoseTypesAndNeverOffTheMap) {
    At(0);
    Contact().Landing(World().Mover());
    EXPECT_TRUE(Contact().Armed()) << "no list: any terrain";
    // The live component shares this config and reads the list when it is armed, so the change
    // counts from the next Landing.
    contact->TerrainTypes = {"Nowhere"};
    Contact().Landing(World().Mover());
    EXPECT_FALSE(Contact().Armed()) << "another terrain type";
    EXPECT_EQ(World().TickAndCount(), 0u);
    World().Spot().at = Int3Position(-5000, 2700, 0);
    Contact().Arm(World().Mover());
    EXPECT_FALSE(Contact().Armed()) << "off the map";
}

} // namespace GroundContactEffectTests
} // namespace Veltor::Common
