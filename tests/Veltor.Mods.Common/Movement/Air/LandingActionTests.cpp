/*
 * Checks how MoveAction chooses a landing cell, approaches it, commits, lands, is cancelled or
 * waits, and how a paused AirMover forces a landing. LandWorld supplies a map of grass with one
 * column of rock, where only grass may be landed on. Most tests queue a move to a cell or an
 * entity, tick the flyer, and then look at its height, its occupied cells and whether the action
 * has committed. The last tests tick the mover directly or check the configuration.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"

#include "AirTestWorld.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace LandingActionTests {

using Testing::AirTestWorld;
using Testing::MoverOf;

// Counts the landing notices, so a test can tell one notice from a notice on every tick of the
// descent.
class LandingCounter final : public Object, public LandingListener {
public:
    void Landing(SimEntity&) override { ++count; }
    int count = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<LandingCounter>("AirTestLandingCounter").Interface<LandingListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Grass everywhere but rock in column 0.
struct LandWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~LandWorld() { ReleaseWorld(); }
    // The tile is chosen from x alone: column 0 gets the rock tile and the other 15 columns get
    // grass.
    LandWorld()
        : AirTestWorld(16, [](int32_t x, int32_t) { return x == 0 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0); }) {
        config.Speed = 100;
        config.TurnSpeed = TurnAngle(64);
        config.Repulsable = false;
        config.CruiseHeight = 600;
        config.LandableTerrainTypes = {"Grass"};
    }
    SimEntity& Flyer(Int3Position at, TurnAngle facing = TurnAngle(0)) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<LandingCounter>());
        return AddFlyer(config, at, facing, std::move(parts));
    }
    // Returns the ticks taken, or the limit if the entity was not seen idle before then.
    static int Run(SimEntity& e, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (e.IsIdle()) return i;
            e.Tick();
        }
        return limit;
    }
    CommandTarget CellTarget(PackedCell cell) const { return CommandTarget::Cell(*world->Map(), cell, 0); }
    AirMoverConfig config;
};

TEST(MoveAction, WithNoLandableCellInRangeItFliesToTheCellAndEnds) {
    LandWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
    // The range of 512 is half a cell. The nearest grass cell, (1, 4), has its centre 1024 away
    // from the target's centre, so nothing landable lies within range.
    auto land = MoveAction::WithinRange(e, w.CellTarget(PackedCell(0, 4)), 512);
    e.QueueAction(false, land);
    // The way is 8 cells by 4, about 9160 units or 92 ticks at speed 100, so fewer than 100 ticks
    // leaves no time for circling.
    EXPECT_LT(LandWorld::Run(e), 100);
    const AirMover& m = MoverOf(e);
    EXPECT_FALSE(m.HasOccupiedCells());
    EXPECT_FALSE(land->Committed());
    EXPECT_EQ(m.Height(), 600);
    // The flyer stops within two steps of the cell's centre rather than exactly on it.
    EXPECT_LT((w.Above(PackedCell(0, 4), 600) - m.CenterPosition()).HorizontalLength(), 200);
}

TEST(MoveAction, ARockCellLeadsToALandableNeighbour) {
    LandWorld w;
    w.config.VerticalTakeOff = true;
    SimEntity& e = w.Flyer(w.Above(PackedCell(4, 4), 600));
    // No range is given here, unlike the test above, and the action may settle on the grass cell
    // next to the rock.
    auto land = MoveAction::ToTarget(e, w.CellTarget(PackedCell(0, 4)));
    e.QueueAction(false, land);
    LandWorld::Run(e);
    EXPECT_EQ(MoverOf(e).OccupiedCells(), std::vector<PackedCell>{PackedCell(1, 4)});
    EXPECT_EQ(MoverOf(e).Height(), 0);
}

TEST(MoveAction, AVerticalLanderFliesOverTurnsAndComesStraightDown) {
    LandWorld w;
    w.config.VerticalTakeOff = true;
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
    AirMover& m = MoverOf(e);
    auto land = MoveAction::ToTarget(e, w.CellTarget(PackedCell(8, 5)), TurnAngle(256));
    e.QueueAction(false, land);
    bool turned = false;
    int32_t lowestBeforeOver = 600;
    // Ticked by hand because the turn shows only as a child action during the flight and is gone
    // once the entity is idle.
    for (int i = 0; i < 200 && !e.IsIdle(); ++i) {
        e.Tick();
        const std::shared_ptr<EntityAction> child = land->ChildAction();
        // At a turn speed of 64 the quarter turn to 256 takes four steps, long enough to be seen
        // between ticks.
        turned = turned || (child != nullptr && IsOfType<TurnAction>(child.get()));
        // Records the lowest height outside the target cell. If it is still 600 at the end, no
        // descent began before the flyer was over the cell.
        if (m.Location() != PackedCell(8, 5)) lowestBeforeOver = std::min(lowestBeforeOver, m.Height());
    }
    EXPECT_TRUE(e.IsIdle());
    EXPECT_TRUE(turned);
    EXPECT_EQ(lowestBeforeOver, 600);
    EXPECT_EQ(m.CenterPosition(), w.Above(PackedCell(8, 5), 0));
    EXPECT_EQ(m.Facing().Angle(), 256);
    EXPECT_EQ(m.OccupiedCells(), std::vector<PackedCell>{PackedCell(8, 5)});
    EXPECT_EQ(e.Get<LandingCounter>().count, 1);
    EXPECT_TRUE(land->Committed());
}

TEST(MoveAction, AFixedWingFliesItsApproachAndGlidesOntoTheLandingPoint) {
    LandWorld w;
    // VerticalTakeOff is left at its default, so this flyer has to plan an approach and lose
    // height while moving forward.
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 12), 600));
    AirMover& m = MoverOf(e);
    auto land = MoveAction::ToTarget(e, w.CellTarget(PackedCell(8, 8)));
    e.QueueAction(false, land);
    // The approach is longer than a straight flight, hence the higher limit; staying below it
    // proves that the flyer became idle.
    const int ticks = LandWorld::Run(e, 2000);
    EXPECT_LT(ticks, 2000);
    EXPECT_TRUE(land->ApproachPlanned());
    EXPECT_TRUE(land->Committed());
    // The position must match exactly, although a full step is 100 long.
    EXPECT_EQ(m.CenterPosition(), w.Above(PackedCell(8, 8), 0));
    EXPECT_EQ(m.OccupiedCells(), std::vector<PackedCell>{PackedCell(8, 8)});
}

TEST(MoveAction, ACancelAfterCommitmentClimbsBackToCruiseHeight) {
    LandWorld w;
    w.config.VerticalTakeOff = true;
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
    AirMover& m = MoverOf(e);
    auto land = MoveAction::ToTarget(e, w.CellTarget(PackedCell(8, 8)));
    e.QueueAction(false, land);
    // Starting right above the target, five ticks are enough to commit and begin the descent but
    // too few to touch down. The assertions that follow confirm this state, without which the
    // cancel would test something else.
    for (int i = 0; i < 5; ++i) e.Tick();
    ASSERT_TRUE(land->Committed());
    ASSERT_LT(m.Height(), 600);
    ASSERT_GT(m.Height(), 0);
    e.CancelCurrentAction();
    // The cancelled action is not dropped at once: it needs further ticks to bring the flyer back
    // up to 600.
    LandWorld::Run(e);
    EXPECT_EQ(m.Height(), 600);
    EXPECT_FALSE(m.HasOccupiedCells());
}

TEST(MoveAction, ABlockedLandingCirclesAndTriesAgain) {
    LandWorld w;
    w.config.VerticalTakeOff = true;
    AirMoverConfig standing;
    SimEntity& blocker = w.AddFlyer(standing, w.Above(PackedCell(8, 8), 0));
    // The blocker gets another owner than the flyer, which makes it an enemy on the pad.
    blocker.SetOwner(w.owners[1]);
    // A pad to land on, with an enemy standing on it.
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Testing::Spot>(w.Above(PackedCell(8, 8), 0)));
    SimEntity& pad = w.Add("pad", std::move(parts));
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
    auto land = MoveAction::ToTarget(e, CommandTarget::Entity(pad.shared_from_this()));
    e.QueueAction(false, land);
    // For thirty ticks the flyer is over the pad but must neither commit nor claim a cell.
    for (int i = 0; i < 30; ++i) e.Tick();
    EXPECT_FALSE(land->Committed());
    EXPECT_FALSE(MoverOf(e).HasOccupiedCells());
    w.world->RemoveEntity(blocker);
    // The same action, never queued again, commits once the pad is free.
    LandWorld::Run(e, 100);
    EXPECT_TRUE(land->Committed());
}

TEST(AirMover, APausedFlyerOverALandableCellIsForcedDownOnce) {
    struct Case {
        PackedCell cell;
        bool forced;
    };
    for (const Case c : {Case{PackedCell(8, 8), true}, Case{PackedCell(0, 8), false}}) {
        SCOPED_TRACE(c.cell.ToString());
        LandWorld w;
        SimEntity& e = w.Flyer(w.Above(c.cell, 600));
        AirMover& m = MoverOf(e);
        // Meeting this condition pauses the mover. Over grass the pause leads to a forced landing,
        // over rock the flyer is left alone.
        m.SetSecondConditionMet(true);
        m.Tick(e);
        EXPECT_EQ(m.ForcedLanding(), c.forced);
        // The null check comes first because the rock case has no current action to inspect.
        EXPECT_EQ(e.CurrentAction() != nullptr && IsOfType<MoveAction>(e.CurrentAction().get()), c.forced);
        const std::shared_ptr<EntityAction> first = e.CurrentAction();
        m.Tick(e);
        // Comparing the pointers shows that a second tick does not replace the landing with a new
        // one. In the rock case both are null.
        EXPECT_EQ(e.CurrentAction(), first);
    }
}

TEST(AirMover, AFlyerStandingHighEnoughToBeAirborneIsForcedDownWhereItStands) {
    LandWorld w;
    w.config.VerticalTakeOff = true;
    // Landing height and starting height are both 100, so the flyer counts as airborne while it
    // already stands on its cell and occupies it.
    w.config.LandingHeight = WorldLength(100);
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 100));
    AirMover& m = MoverOf(e);
    m.AddOccupiedCell(PackedCell(8, 8));
    ASSERT_TRUE(m.Airborne());
    m.SetSecondConditionMet(true);
    m.Tick(e);
    ASSERT_TRUE(m.ForcedLanding());
    EXPECT_NO_THROW(LandWorld::Run(e, 20));
    EXPECT_TRUE(e.IsIdle());
    // The whole list is compared, so entering the same cell a second time would fail here as well.
    EXPECT_EQ(m.OccupiedCells(), std::vector<PackedCell>{PackedCell(8, 8)});
}

TEST(AirMoverConfig, AClimbAngleWithoutATangentIsRefused) {
    AirMoverConfig config;
    // An angle of 0 has a tangent of 0: moving forward would never gain any height, and the check
    // rejects it with a ContentError.
    config.ClimbAngle = TurnAngle(0);
    EXPECT_THROW(config.CheckClimbAngle(), ContentError);
}

} // namespace LandingActionTests
} // namespace Veltor::Common
