/*
 * Checks where an AirMover may land: the landing height under position offsets, terrain and map
 * limits, entities standing on a cell, and the search for a free cell nearby. LandingWorld keeps
 * its lander high over (8, 8), clear of the cells under test, and StandAt puts other flyers on the
 * ground as obstacles. Most tests then question the lander directly without running the
 * simulation.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"

#include "AirTestWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace AirLandingTests {

using Testing::AirTestWorld;
using Testing::MoverOf;

class TestOffset final : public Object, public PositionOffsetProvider {
public:
    explicit TestOffset(Int3Offset offset) : offset_(offset) {}
    Int3Offset PositionOffset() const override { return offset_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestOffset>("AirTestOffset").Interface<PositionOffsetProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Int3Offset offset_;
};

// Runs until cancelled.
class EndlessAction final : public EntityAction {
public:
    // Returning false means not finished, so the action stays current and its flyer never becomes
    // idle.
    bool Tick(SimEntity&) override { return false; }
};

// Grass everywhere but rock in column 0.
struct LandingWorld : AirTestWorld {
    LandingWorld()
        : AirTestWorld(16, [](int32_t x, int32_t) { return x == 0 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0); }) {
        // Only grass is landable, which makes column 0 the terrain that refuses.
        config.LandableTerrainTypes = {"Grass"};
        lander = &AddFlyer(config, Above(PackedCell(8, 8), 1280));
    }
    // Height 0 puts the flyer on the ground, where it takes up its cell and can block a landing.
    SimEntity& StandAt(PackedCell cell, int owner = 0, std::vector<std::unique_ptr<Object>> extra = {}) {
        SimEntity& e = AddFlyer(otherConfig, Above(cell, 0), TurnAngle(0), std::move(extra));
        e.SetOwner(owners[static_cast<std::size_t>(owner)]);
        return e;
    }
    AirMover& Lander() { return MoverOf(*lander); }
    // The standing flyers have a configuration of their own, so changing the lander's clearance
    // classes leaves them unaffected.
    AirMoverConfig config, otherConfig;
    SimEntity* lander;
};

TEST(AirLanding, HeightsFollowTheOffsets) {
    AirTestWorld w;
    AirMoverConfig config;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<TestOffset>(Int3Offset(5, 0, 100)));
    SimEntity& e = w.AddFlyer(config, w.Above(PackedCell(3, 3), 0), TurnAngle(0), std::move(parts));
    AirMover& mover = MoverOf(e);
    // The offset lifts the point that touches down by 100, so the entity's own position must be
    // 100 below the ground for that point to meet it.
    EXPECT_EQ(mover.LandingHeight(), -100);
    EXPECT_EQ(mover.OffsetCentre(), w.Above(PackedCell(3, 3), 100) + Int3Offset(5, 0, 0));
    EXPECT_FALSE(mover.IsAtLandingHeight());
    // Anything at or below the landing height counts: -200 is under -100, whereas the earlier
    // height of 0 was above it.
    mover.SetPosition(e, w.Above(PackedCell(3, 3), -200));
    EXPECT_TRUE(mover.IsAtLandingHeight());
    // The ground point is the position brought to height 0, without the sideways offset of 5.
    EXPECT_EQ(mover.GroundPoint(), w.Above(PackedCell(3, 3), 0));
}

TEST(AirLanding, TerrainAndMapDecideWhereNothingStands) {
    LandingWorld w;
    AirMover& mover = w.Lander();
    struct Case {
        PackedCell cell;
        bool withIgnored, landable;
    };
    for (const Case c :
         {Case{PackedCell(3, 3), false, true}, Case{PackedCell(0, 3), false, false}, Case{PackedCell(0, 3), true, true},
          Case{PackedCell(-1, 3), true, false}, Case{PackedCell(16, 3), false, false}}) {
        SCOPED_TRACE(testing::Message() << c.cell.ToString() << " " << c.withIgnored);
        // Passing an entity to ignore also lifts the terrain check, even though the lander is
        // nowhere near the cell: rock at (0, 3) is refused with null and accepted with the lander.
        // The map limit still holds, as column -1 shows.
        EXPECT_EQ(mover.CanLandOnCell(c.cell, c.withIgnored ? w.lander : nullptr, false), c.landable);
    }
    EXPECT_TRUE(w.config.CanEnterCell(*w.world, PackedCell(3, 3), nullptr, true));
    EXPECT_FALSE(w.config.CanEnterCell(*w.world, PackedCell(0, 3), nullptr, false));
    EXPECT_FALSE(w.config.CanEnterCell(*w.world, PackedCell(16, 3), nullptr, false));
}

TEST(AirLanding, WhoBlocksALandingCell) {
    struct Case {
        const char* what;
        int owner;
        bool busy, clearance, blockedByMovers;
        std::set<std::string> classes;
        bool blocked;
    };
    for (const Case& c :
         {Case{"idle ally", 0, false, false, false, {}, false},
          Case{"idle ally, movers block", 0, false, false, true, {}, true},
          Case{"busy ally", 0, true, false, false, {}, true}, Case{"enemy", 1, false, false, false, {}, true},
          Case{"enemy without clearance classes", 1, false, true, false, {}, true},
          Case{"enemy that clears", 1, false, true, false, {"crush"}, false},
          Case{"enemy clearing another class", 1, false, true, false, {"other"}, true}}) {
        SCOPED_TRACE(c.what);
        LandingWorld w;
        // A blocker that offers clearance gives way only if the lander has a matching class. Here
        // "crush" matches, while "other" and an empty set do not.
        w.config.ClearanceClasses = c.classes;
        std::vector<std::unique_ptr<Object>> extra;
        if (c.clearance) extra.push_back(std::make_unique<Testing::CrushClearance>());
        SimEntity& other = w.StandAt(PackedCell(3, 3), c.owner, std::move(extra));
        // Without an unfinished action the ally would be idle, and an idle ally does not block.
        if (c.busy) other.QueueAction(false, std::make_shared<EndlessAction>());
        // With a single entity on a grass cell, the two questions must give opposite answers.
        EXPECT_EQ(w.Lander().IsBlockedBy(*w.lander, other, nullptr, c.blockedByMovers), c.blocked);
        EXPECT_EQ(w.Lander().CanLandOnCell(PackedCell(3, 3), nullptr, c.blockedByMovers), !c.blocked);
        // The ignored entity never blocks.
        EXPECT_TRUE(w.Lander().CanLandOnCell(PackedCell(3, 3), &other, c.blockedByMovers));
    }
}

TEST(AirLanding, FindLandingCellLooksStrictlyWithinTheRange) {
    LandingWorld w;
    AirMover& mover = w.Lander();
    // The starting cell is tried first and needs no range, so 0 is enough while it is free.
    EXPECT_EQ(mover.FindLandingCell(PackedCell(5, 5), 0), PackedCell(5, 5));
    w.StandAt(PackedCell(5, 5), 1);
    EXPECT_EQ(mover.FindLandingCell(PackedCell(5, 5), 0), std::nullopt);
    // The orthogonal neighbours are exactly 1024 away.
    EXPECT_EQ(mover.FindLandingCell(PackedCell(5, 5), 1024), std::nullopt);
    const std::optional<PackedCell> found = mover.FindLandingCell(PackedCell(5, 5), 2048);
    ASSERT_TRUE(found.has_value());
    const int32_t dx = found->X() - 5, dy = found->Y() - 5;
    // The four orthogonal neighbours are equally near, so the test accepts any of them. Diagonal
    // ones, about 1448 away, are also within 2048 but must not be preferred, and they would give 2
    // here.
    EXPECT_EQ(dx * dx + dy * dy, 1);
    // From rock, the grass next to it is 1024 away.
    w.StandAt(PackedCell(0, 5), 1);
    EXPECT_EQ(mover.FindLandingCell(PackedCell(0, 5), 1023), std::nullopt);
    // The cells above and below are rock as well, so (1, 5) is the only neighbour at 1024 that can
    // be landed on, and a range of 1025 just takes it in.
    EXPECT_EQ(mover.FindLandingCell(PackedCell(0, 5), 1025), PackedCell(1, 5));
    const std::vector<PackedCell> cells{PackedCell(3, 3), PackedCell(0, 3)};
    // One bad cell spoils the whole list: (3, 3) is grass, but (0, 3) is rock.
    EXPECT_FALSE(mover.CanLandOnAllCells(cells, nullptr, false));
    EXPECT_TRUE(mover.CanLandOnAllCells(std::span(cells).first(1), nullptr, false));
    // An empty list has no cell that could fail, so the answer is true.
    EXPECT_TRUE(mover.CanLandOnAllCells({}, nullptr, false));
}

} // namespace AirLandingTests
} // namespace Veltor::Common
