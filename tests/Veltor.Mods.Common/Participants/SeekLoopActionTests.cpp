/*
 * Runs a SeekLoopAction on a hunter in a small ground world and checks its search, its choice of
 * target, its rhythm and its constructor arguments. SeekWorld builds the action from three
 * callables: a finder of entities with Sight, a test that accepts the enemy's, and a factory that
 * returns a short wait as the chase. The factory also records frame and target, so ticking the
 * world fills the chases list the tests read.
 */
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Participants/SeekLoopAction.h"

#include "Veltor.Game/Support/Errors.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace SeekLoopActionTests {

using namespace Testing;

// Every cell joins every other.
class OpenGround final : public Object, public PathConnectivityService {
public:
    bool AreCellsConnected(const TerrainMovementRules&, PackedCell, PackedCell) const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<OpenGround>("SeekTestOpenGround").Interface<PathConnectivityService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A hunter of the viewer that seeks the enemy's units; each chase is a
// wait of chaseTicks, and the frames the chases start in are kept.
struct SeekWorld : GroundWorld {
    SeekWorld() : GroundWorld(false, false, {[] { return std::make_unique<OpenGround>(); }}) {
        hunter = Unit(viewer, PackedCell(1, 1));
    }
    // The callables capture this world, so the action must not run after it is gone.
    std::shared_ptr<SeekLoopAction> Seek() {
        auto seek = std::make_shared<SeekLoopAction>(
            *hunter, SeekLoopAction::EntitiesWith<Sight>(),
            [this](const SimEntity&, const SimEntity& candidate) { return candidate.Owner() == enemy; },
            [this](SimEntity&, SimEntity& chosen) {
                chases.push_back({World().FrameNumber(), &chosen});
                return std::make_shared<WaitTicksAction>(chaseTicks, true);
            });
        hunter->QueueAction(false, seek);
        return seek;
    }
    SimEntity* hunter = nullptr;
    int32_t chaseTicks = 3;
    std::vector<std::pair<int32_t, SimEntity*>> chases;
};

TEST(SeekLoopAction, WithNoCandidateItSearchesEveryTickAndQueuesNothing) {
    SeekWorld w;
    w.Unit(w.ally, PackedCell(4, 4)); // not a candidate
    auto seek = w.Seek();
    // The child is checked after every tick, so even a short-lived action queued by an empty
    // search would be noticed.
    for (int32_t i = 0; i < 40; ++i) {
        w.Tick();
        ASSERT_EQ(seek->ChildAction(), nullptr) << i;
    }
    EXPECT_EQ(seek->State(), EntityActionState::Active);
    EXPECT_TRUE(w.chases.empty());
    // A candidate appears: the next tick goes after it.
    SimEntity* prey = w.Unit(w.enemy, PackedCell(5, 5));
    // A single tick has to be enough, so an empty search must not start a long pause.
    w.Tick();
    ASSERT_EQ(w.chases.size(), 1u);
    EXPECT_EQ(w.chases[0].second, prey);
    // The child is a ScanAndAttackAction and not the WaitTicksAction from the factory: the loop
    // does not queue the inner action bare.
    EXPECT_NE(dynamic_cast<ScanAndAttackAction*>(seek->ChildAction().get()), nullptr);
}

TEST(SeekLoopAction, ChasesTheNearestCandidateThenPausesBeforeTheNextCycle) {
    SeekWorld w;
    w.Unit(w.enemy, PackedCell(6, 6));
    // Seen from (1, 1) this unit is 2 and 1 cells away, the other 5 and 5. It is created second,
    // so taking the first unit found would fail.
    SimEntity* near = w.Unit(w.enemy, PackedCell(3, 2));
    auto seek = w.Seek();
    w.Tick(120);
    ASSERT_GE(w.chases.size(), 3u);
    for (const auto& [frame, chosen] : w.chases) EXPECT_EQ(chosen, near);
    const int32_t period = w.chases[1].first - w.chases[0].first;
    // A cycle is the chase plus the pause, so it has to last longer than the pause alone.
    EXPECT_GT(period, SeekLoopAction::PauseTicks);
    EXPECT_EQ(w.chases[2].first - w.chases[1].first, period);

    seek->Cancel(*w.hunter, false);
    w.Tick(2);
    EXPECT_EQ(seek->State(), EntityActionState::Done);
}

TEST(SeekLoopAction, EveryPartMustBeGiven) {
    SeekWorld w;
    auto test = [](const SimEntity&, const SimEntity&) { return true; };
    auto inner = [](SimEntity&, SimEntity&) { return std::shared_ptr<EntityAction>(); };
    // An empty function is refused at construction, before any search could call it.
    EXPECT_THROW(SeekLoopAction(*w.hunter, {}, test, inner), ArgumentNullError);
    EXPECT_THROW(SeekLoopAction(*w.hunter, SeekLoopAction::EntitiesWith<Sight>(), {}, inner), ArgumentNullError);
    EXPECT_THROW(SeekLoopAction(*w.hunter, SeekLoopAction::EntitiesWith<Sight>(), test, {}), ArgumentNullError);
}

} // namespace SeekLoopActionTests
} // namespace Veltor::Common
