/*
 * Places walls in a running world and puts two questions to the blocker code: does anything block
 * at a point, and where is a line of fire first stopped. The point query looks at cell and height,
 * while the line query also weighs how the wall's owner stands to the shooter. Most walls are the
 * local Wall class, whose answers are set freely, so that each reason for not blocking can be
 * tried alone.
 */
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlocker.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ProjectileBlockerTests {

using Testing::RulesWorld;

class Wall : public Object, public ProjectileBlocking {
public:
    // The relations are a bit mask. For an enemy's wall, 4 lets the shot pass, while 1 is enough
    // to stop it.
    Wall(int32_t height, int32_t relations, bool enabled) : height_(height), relations_(relations), enabled_(enabled) {}
    WorldLength BlockingHeight() const override { return WorldLength(height_); }
    int32_t BlockedRelations() const override { return relations_; }
    bool IsBlockingEnabled() const override { return enabled_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Wall>("Wall").Interface<ProjectileBlocking>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t height_, relations_;
    bool enabled_;
};

class ProjectileBlockerTest : public ::testing::Test {
protected:
    ProjectileBlockerTest() { w_.Start(); }
    // Takes over the wall and passes it on as the new unit's single listed part.
    SimEntity* WallAt(ParticipantObject* owner, Int3Position at, std::unique_ptr<Object> wall) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(wall));
        return w_.Unit(owner, at, std::move(parts));
    }
    RulesWorld w_;
};

TEST_F(ProjectileBlockerTest, ABlockerMustReachStrictlyAboveTheShot) {
    ProjectileBlockerConfig config;
    config.BlockingHeight = WorldLength(300);
    WallAt(w_.enemy, Int3Position(2560, 2560, 0), std::make_unique<ProjectileBlocker>(&config));
    // Measures how far z = 0 lies above the terrain here. Subtracting that puts the shots at
    // exactly 299 and 300, so a blocker 300 high stops the first and not the second, whatever the
    // ground level.
    int32_t ground = w_.World().Map()->HeightAboveTerrain(Int3Position(2600, 2600, 0));
    EXPECT_TRUE(ProjectileBlocker::AnyBlockerAt(w_.World(), Int3Position(2600, 2600, 299 - ground + 0)));
    int32_t atHeight = 300 + (0 - ground);
    EXPECT_FALSE(ProjectileBlocker::AnyBlockerAt(w_.World(), Int3Position(2600, 2600, atHeight)));
    EXPECT_FALSE(ProjectileBlocker::AnyBlockerAt(w_.World(), Int3Position(3600, 2600, 0))); // another cell
}

TEST_F(ProjectileBlockerTest, TheLineStopsAtTheFirstWallThatCountsAgainstTheShooter) {
    // Enemy walls block the viewer's shots only where they are meant to.
    WallAt(w_.enemy, Int3Position(2000, 1536, 0), std::make_unique<Wall>(500, 4, true));  // allies only
    WallAt(w_.enemy, Int3Position(2500, 1536, 0), std::make_unique<Wall>(500, 7, false)); // off
    // Stands 40 to the side of the line and still counts, as the query is given a length of 64.
    WallAt(w_.enemy, Int3Position(3000, 1536 + 40, 0), std::make_unique<Wall>(500, 1, true));
    WallAt(w_.enemy, Int3Position(3500, 1536, 0), std::make_unique<Wall>(500, 7, true));
    // An odd starting value shows whether the query wrote to it.
    Int3Position hit(9, 9, 9);
    EXPECT_TRUE(ProjectileBlocker::FindBlockingEntityOnLine(w_.World(), w_.viewer, Int3Position(1536, 1536, 0),
                                                            Int3Position(4500, 1536, 0), WorldLength(64), hit));
    // The hit is the spot on the line abreast of the wall, with y 1536, not the wall's own centre
    // at y 1576. The first two walls were passed over and the one at 3500 was never the nearest.
    EXPECT_EQ(hit, Int3Position(3000, 1536, 0));
    // The allies-only wall still counts for the point test.
    EXPECT_TRUE(ProjectileBlocker::AnyBlockerAt(w_.World(), Int3Position(2000, 1536, 0)));
}

TEST_F(ProjectileBlockerTest, AWallAtTheEndPointDoesNotBlock) {
    // Enabled, tall and set against all three relation bits, so it is its place at the end of the
    // line that keeps it from blocking.
    WallAt(w_.enemy, Int3Position(3000, 1536, 0), std::make_unique<Wall>(500, 7, true));
    Int3Position hit(9, 9, 9);
    EXPECT_FALSE(ProjectileBlocker::FindBlockingEntityOnLine(w_.World(), w_.viewer, Int3Position(1536, 1536, 0),
                                                             Int3Position(3000, 1536, 0), WorldLength(64), hit));
    // A miss resets the output to the default position instead of leaving the nines in it.
    EXPECT_EQ(hit, Int3Position());
}

} // namespace ProjectileBlockerTests
} // namespace Veltor::Common
