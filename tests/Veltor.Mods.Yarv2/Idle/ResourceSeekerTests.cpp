/*
 * Checks where ResourceSeeker looks for resources, which cell it settles on and when it searches.
 * Most tests lay cells in an IdleWorld, set seekerConfig, create a seeker and call FindCell
 * directly, with no time passing. Two tests let the world tick instead, to follow the countdown
 * and the drive to the cell. The last one calls AnyResourceWithin without a gatherer, to fix the
 * edges of its circle.
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Idle/AnyResourceWithin.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceSeeker.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceSeekerConfig.h"

#include "Veltor.Mods.Yarv2/Idle/IdleWorld.h"

#include <gtest/gtest.h>

#include <optional>

namespace Veltor::Yarv2 {
namespace ResourceSeekerTests {

using Testing::IdleWorld;

ResourceSeeker& SeekerOf(SimEntity* e) { return e->Get<ResourceSeeker>(); }

TEST(ResourceSeeker, TheFirstSearchIsSpreadByTheEntityId) {
    struct Case {
        uint32_t id;
        int32_t interval, first;
    };
    // With an interval of 125 the results are the last digit of the ID plus 1: 7 and 17 give 8, 10
    // gives 1 and 9 gives 10. A short interval caps the spread, so ID 7 at 5 gives 3, and an
    // interval of 0 still gives a countdown of 1.
    const Case cases[] = {{7, 125, 8}, {17, 125, 8}, {10, 125, 1}, {9, 125, 10}, {7, 5, 3}, {7, 1, 1}, {7, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ResourceSeeker::FirstCountdown(c.id, c.interval), c.first) << c.id << " at " << c.interval;
    IdleWorld t;
    SimEntity* gatherer = t.Seeker(PackedCell(3, 3));
    EXPECT_EQ(SeekerOf(gatherer).Countdown(), ResourceSeeker::FirstCountdown(gatherer->ID(), 125));
}

TEST(ResourceSeeker, WithoutASearchRadiusTheWholeMapIsSearched) {
    struct Case {
        int32_t searchRadius;
        std::optional<PackedCell> found;
    };
    // From (2, 2) to (13, 13) is 11 cells on each axis, a squared distance of 242. A radius of 16
    // covers 256 and finds it, 5 covers 25 and does not, and 0 or less sets no limit.
    const Case cases[] = {
        {0, PackedCell(13, 13)}, {-3, PackedCell(13, 13)}, {5, std::nullopt}, {16, PackedCell(13, 13)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.searchRadius);
        IdleWorld t;
        t.seekerConfig.SearchRadius = c.searchRadius;
        t.Lay(PackedCell(13, 13));
        SimEntity* gatherer = t.Seeker(PackedCell(2, 2));
        EXPECT_EQ(SeekerOf(gatherer).FindCell(*gatherer), c.found);
    }
}

TEST(ResourceSeeker, OnlyTheResourceTypesItSeeksAreFound) {
    IdleWorld t;
    t.seekerConfig.ResourceTypes = {"gems"};
    t.Lay(PackedCell(10, 10), "ore");
    SimEntity* gatherer = t.Seeker(PackedCell(2, 2));
    // The gatherer itself could load ore; it is the seeker's own type list that hides the cell.
    EXPECT_EQ(SeekerOf(gatherer).FindCell(*gatherer), std::nullopt);
    // Laid after a search that found nothing, so the second call also shows that an empty result
    // is not remembered.
    t.Lay(PackedCell(12, 3), "gems");
    EXPECT_EQ(SeekerOf(gatherer).FindCell(*gatherer), PackedCell(12, 3));
}

TEST(ResourceSeeker, AGathererOnAGatherableCellNearThePathGoalStaysThere) {
    // The gatherer stands on gems, which it gathers but does not seek; the
    // ore it seeks lies at a squared distance of 8 (near) or 18 (far).
    struct Case {
        const char* name;
        PackedCell ore;
        bool stays;
    };
    const Case cases[] = {{"near", PackedCell(7, 7), true}, {"far", PackedCell(8, 8), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IdleWorld t;
        t.seekerConfig.ResourceTypes = {"ore"};
        t.Lay(PackedCell(5, 5), "gems");
        t.Lay(c.ore, "ore");
        SimEntity* gatherer = t.Seeker(PackedCell(5, 5));
        const std::optional<PackedCell> found = SeekerOf(gatherer).FindCell(*gatherer);
        ASSERT_TRUE(found.has_value());
        // In the far case any cell but the gatherer's own is accepted; the test does not fix which
        // one.
        EXPECT_EQ(*found == PackedCell(5, 5), c.stays) << found->X() << "," << found->Y();
    }
}

TEST(ResourceSeeker, AFullGathererDoesNotCountItsOwnCell) {
    IdleWorld t;
    t.seekerConfig.ResourceTypes = {"ore"};
    t.Lay(PackedCell(5, 5), "ore");
    SimEntity* gatherer = t.Seeker(PackedCell(5, 5));
    EXPECT_EQ(SeekerOf(gatherer).FindCell(*gatherer), PackedCell(5, 5));
    // Fills the tank to its capacity of 10. The cell underfoot is the sole ore on the map, so once
    // it no longer counts there is nothing left to find.
    Common::ResourceGatherer::Require(*gatherer).FillStorages(*gatherer, {{"ore", 10}});
    EXPECT_FALSE(SeekerOf(gatherer).IsGatherable(*gatherer, PackedCell(5, 5)));
    EXPECT_EQ(SeekerOf(gatherer).FindCell(*gatherer), std::nullopt);
}

TEST(ResourceSeeker, AnIdleGathererWalksToTheResourceAndGathersThere) {
    IdleWorld t;
    t.seekerConfig.Interval = 20;
    t.Lay(PackedCell(9, 4));
    SimEntity* gatherer = t.Seeker(PackedCell(3, 4));
    const int32_t first = SeekerOf(gatherer).Countdown();
    // Stops one tick short of the countdown, so the next single tick has to be the one that starts
    // the search.
    t.Tick(first - 1);
    EXPECT_TRUE(gatherer->IsIdle()) << "nothing before the countdown runs out";
    t.Tick();
    EXPECT_FALSE(gatherer->IsIdle());
    // After the first search the countdown takes the full interval; the spread by ID applies just
    // to the start.
    EXPECT_EQ(SeekerOf(gatherer).Countdown(), 20);
    // The bound of 200 ticks turns a gatherer that never arrives into a failed expectation instead
    // of an endless loop.
    for (int32_t tick = 0; tick < 200 && !IdleWorld::IsGathering(gatherer); ++tick) t.Tick();
    EXPECT_EQ(gatherer->Location(), PackedCell(9, 4));
    EXPECT_TRUE(IdleWorld::IsGathering(gatherer));
}

TEST(ResourceSeeker, ABusyGathererIsLeftAlone) {
    IdleWorld t;
    t.Lay(PackedCell(9, 4));
    SimEntity* gatherer = t.Seeker(PackedCell(3, 4));
    // The move gives the gatherer an action that outlasts the one tick below. The countdown must
    // not run meanwhile, so a busy gatherer keeps what was left of it.
    gatherer->QueueAction(
        false, Common::GroundMover::Of(*gatherer)->MoveTo(PackedCell(3, 10), 0, nullptr, false, std::nullopt));
    const int32_t before = SeekerOf(gatherer).Countdown();
    t.Tick();
    EXPECT_EQ(SeekerOf(gatherer).Countdown(), before);
}

TEST(ResourceSeeker, TheRulesRefuseANegativeScanRadius) {
    ResourceSeekerConfig config;
    EXPECT_NO_THROW(config.Validate("miner"));
    config.ScanRadius = -1;
    EXPECT_THROW(config.Validate("miner"), ContentError);
}

TEST(AnyResourceWithin, CountsTheCircleOfTheRadiusOnTheMap) {
    IdleWorld t;
    t.Lay(PackedCell(8, 5), "gems");
    const std::vector<std::string> types{"gems"};
    const Common::ResourceField* field = &t.Field();
    // The gems lie exactly 3 cells from the centre: a radius of 3 includes its own edge, while 2
    // falls short.
    EXPECT_TRUE(AnyResourceWithin(t.World(), field, PackedCell(5, 5), types, 3));
    EXPECT_FALSE(AnyResourceWithin(t.World(), field, PackedCell(5, 5), types, 2));
    EXPECT_FALSE(AnyResourceWithin(t.World(), field, PackedCell(5, 5), {"ore"}, 3));
    // The centre cell itself holds gems here, so false shows that a negative radius does not even
    // look at the centre.
    EXPECT_FALSE(AnyResourceWithin(t.World(), field, PackedCell(8, 5), types, -1)) << "a negative circle is empty";
    EXPECT_TRUE(AnyResourceWithin(t.World(), field, PackedCell(5, 5), types, 1 << 20)) << "cut to the ring table";
    EXPECT_FALSE(AnyResourceWithin(t.World(), nullptr, PackedCell(5, 5), types, 3));
}

} // namespace ResourceSeekerTests
} // namespace Veltor::Yarv2
