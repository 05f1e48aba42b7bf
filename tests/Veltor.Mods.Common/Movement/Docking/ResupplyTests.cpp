/*
 * Follows the service a host gives to an entity, from the first need to the way it leaves. The
 * shared world puts a flyer on a pad it has reserved and gives its owner 100 in cash. Tests lower
 * the flyer's hit points or rounds, start the action and tick it. They then compare the log of the
 * pad's crew, the listener's notes, the cash and the reservation.
 */
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

#include "../Air/DockTestWorld.h"
#include "../TargetLines.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ResupplyTests {

using Testing::DockTestWorld;
using Testing::MoverOf;
using Testing::WaitingMover;
using Names = std::vector<std::string>;

// Hears of moves towards the host and of cancels.
class MoveNotes final : public Object, public ResupplyMoveListener {
public:
    std::vector<std::string> Lines;
    // Agrees to each move, so this listener records moves without holding one back.
    bool AcceptsMove(const SimEntity&, int64_t) const override { return true; }
    void MovingToHost(SimEntity&, PackedCell) override { Lines.emplace_back("moving"); }
    void ResupplyCancelled(SimEntity&) override { Lines.emplace_back("cancelled"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<MoveNotes>("ResupplyTestMoveNotes").Interface<ResupplyMoveListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A flyer standing on its pad, holding it.
struct ResupplyWorld : DockTestWorld {
    // Its configurations must outlive the world's components.
    ~ResupplyWorld() { ReleaseWorld(); }
    ResupplyWorld() {
        pad = &Pad(PackedCell(5, 5));
        std::vector<std::unique_ptr<Object>> extra;
        extra.push_back(std::make_unique<MoveNotes>());
        flyer = &Flyer(Above(PackedCell(5, 5), 0), std::move(extra));
        MoverOf(*flyer).MakeReservation(*pad);
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *pad));
        // The plain pointer is taken before the parts are moved into the participant's entity,
        // which owns the account from then on. It must not be used after the world is released.
        account = static_cast<ResourceAccount*>(parts.back().get());
        owners[0]->BuildParticipantEntity(std::move(parts));
        account->SetCash(100);
    }
    // Call this after the needs are set up: the action can be asked for its needs as soon as it is
    // made, before any tick.
    std::shared_ptr<ResupplyAtHostAction> Start(int32_t closeEnough = 0, bool stay = false) {
        auto action = std::make_shared<ResupplyAtHostAction>(*flyer, *pad, closeEnough, stay);
        flyer->QueueAction(false, action);
        return action;
    }
    ResourceAccountConfig accountConfig;
    ResourceAccount* account = nullptr;
    SimEntity* pad = nullptr;
    SimEntity* flyer = nullptr;
};

TEST(ResupplyAtHostAction, NothingToDoEndsOnTheFirstTickAndLetsTheHostGo) {
    ResupplyWorld w;
    auto action = w.Start();
    EXPECT_EQ(action->Needs(), 0);
    w.flyer->Tick();
    EXPECT_FALSE(action->Started());
    // The crew hears one tick with nothing needed and no start, because a service without needs
    // never begins.
    EXPECT_EQ(DockTestWorld::Crew(*w.pad).Lines, Names{"tick 0"});
    // Released on the pad: it climbs away, the climb its last step.
    EXPECT_FALSE(MoverOf(*w.flyer).HasReservation());
    EXPECT_EQ(DockTestWorld::Children(*action), Names{"ClimbToCruiseAction"});
}

TEST(ResupplyAtHostAction, RepairStepsChargeTheOwnerAndWaitOutTheirDelay) {
    struct Case {
        int32_t cash;
        int32_t hitPoints, cashLeft;
        Names lines;
        bool done;
    };
    // A step mends 25 hit points for 10 in cash. With 100 the flyer goes from 50 to 75 to 100 and
    // 80 is left. With 15 it gets one step and keeps 5. With 0 it gets none, yet the crew still
    // hears a start and the need stays open.
    for (const Case& c : {Case{100, 100, 80, Names{"start 2", "tick 2", "tick 2", "tick 2", "tick 0"}, true},
                          Case{15, 75, 5, Names{"start 2", "tick 2", "tick 2", "tick 2", "tick 2"}, false},
                          Case{0, 50, 0, Names{"start 2", "tick 2", "tick 2", "tick 2", "tick 2"}, false}}) {
        SCOPED_TRACE(c.cash);
        ResupplyWorld w;
        w.account->SetCash(c.cash);
        DockTestWorld::Hull(*w.flyer).HitPoints = 50;
        auto action = w.Start();
        EXPECT_TRUE(action->RepairRequested());
        EXPECT_EQ(action->Needs(), RepairNeeded);
        // Four ticks give the start and four tick lines in each case. The paid repair takes two
        // steps, and the delay between them is why it needs more than two ticks.
        for (int i = 0; i < 4 && action->State() != EntityActionState::Done; ++i) w.flyer->Tick();
        EXPECT_EQ(DockTestWorld::Hull(*w.flyer).HitPoints, c.hitPoints);
        EXPECT_EQ(w.account->Cash(), c.cashLeft);
        EXPECT_EQ(DockTestWorld::Crew(*w.pad).Lines, c.lines);
        // Done mending: what is left is the climb away.
        EXPECT_EQ(action->Needs() == 0, c.done);
    }
}

TEST(ResupplyAtHostAction, RefillAndStayOnHostKeepsAYieldableHold) {
    ResupplyWorld w;
    DockTestWorld::Supplies(*w.flyer).Rounds = 2;
    auto action = w.Start(0, true);
    EXPECT_EQ(action->Needs(), RefillNeeded);
    // One round is added per tick, so two rounds of four become four in two ticks. Being asked to
    // stay, the action then ends without a climb.
    for (int i = 0; i < 2; ++i) w.flyer->Tick();
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(DockTestWorld::Supplies(*w.flyer).Rounds, 4);
    EXPECT_EQ(MoverOf(*w.flyer).ReservedHost(), w.pad);
    EXPECT_TRUE(MoverOf(*w.flyer).MayYieldReservation());
    // The flyer still has its host, but a hold that may be yielded does not count as held, so
    // another flyer can claim the pad.
    EXPECT_FALSE(LandingReservation::IsHeld(*w.pad));
}

TEST(ResupplyAtHostAction, AHostThatDiesEndsItAsLostOnTheNextTick) {
    ResupplyWorld w;
    // An empty flyer needs four ticks of refilling, so the service is still under way when the
    // host dies after the first.
    DockTestWorld::Supplies(*w.flyer).Rounds = 0;
    auto action = w.Start();
    w.flyer->Tick();
    ASSERT_TRUE(action->Started());
    DockTestWorld::Hull(*w.pad).Dead = true;
    w.flyer->Tick();
    // The service is over; what is left is the climb away from the host.
    EXPECT_EQ(DockTestWorld::Children(*action), Names{"ClimbToCruiseAction"});
    // There is no "moving" before it, because the flyer was served where it stood.
    EXPECT_EQ(w.flyer->GetOrDefault<MoveNotes>()->Lines, Names{"cancelled"});
    EXPECT_FALSE(MoverOf(*w.flyer).HasReservation());
    // No end notice reaches a dead host's crew.
    EXPECT_EQ(DockTestWorld::Crew(*w.pad).Lines, (Names{"start 1", "tick 1"}));
}

TEST(ResupplyAtHostAction, AFlyerIsServedWhereverItIsAndNeverSentToTheHost) {
    for (int32_t closeEnough : {-1, 0, 1024}) {
        SCOPED_TRACE(closeEnough);
        ResupplyWorld w;
        // The flyer is now seven cells off each way, about 10137, which is farther than any of the
        // distances tried. It keeps its reservation.
        MoverOf(*w.flyer).SetPosition(*w.flyer, w.Above(PackedCell(12, 12), 600));
        // One tick brings two rounds to three, so the action is still running when its child and
        // its line are checked.
        DockTestWorld::Supplies(*w.flyer).Rounds = 2;
        auto action = w.Start(closeEnough);
        w.flyer->Tick();
        EXPECT_TRUE(action->Started());
        EXPECT_EQ(action->ChildAction(), nullptr);
        EXPECT_TRUE(w.flyer->GetOrDefault<MoveNotes>()->Lines.empty());
        // No step of its own left: one line, to the host.
        const std::vector<TargetLineNode> lines = Testing::LinesOf(action, *w.flyer);
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].Target.TargetEntity().get(), w.pad);
    }
}

TEST(ResupplyAtHostAction, AnEntityOfTheGroundIsSentTowardsTheHostAndLosesItWhenItDies) {
    ResupplyWorld w;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Testing::DockTestPlace>(PackedCell(12, 12), w.Above(PackedCell(12, 12), 0)));
    // This mover's moves show up as plain three-tick waits, so the child's name below stands for
    // the way to the host.
    parts.push_back(std::make_unique<WaitingMover>());
    parts.push_back(std::make_unique<Testing::TestSupplies>());
    parts.push_back(std::make_unique<MoveNotes>());
    SimEntity& truck = w.Add("truck", std::move(parts));
    DockTestWorld::Supplies(truck).Rounds = 0;
    // The truck is allowed to stop within 1024 of the host and starts about 10137 away, so it must
    // be sent there before any service.
    auto action = std::make_shared<ResupplyAtHostAction>(truck, *w.pad, 1024, false);
    truck.QueueAction(false, action);
    truck.Tick();
    EXPECT_EQ(DockTestWorld::Children(*action), Names{"WaitTicksAction"});
    EXPECT_EQ(truck.GetOrDefault<MoveNotes>()->Lines, Names{"moving"});
    // Being on the way is not yet being served: the service begins only once the move is over.
    EXPECT_FALSE(action->Started());

    // The host dies on the way: the first tick of the action after the
    // move cancels it and ends it as lost.
    DockTestWorld::Hull(*w.pad).Dead = true;
    int ticks = 0;
    while (action->State() != EntityActionState::Done && ticks < 10) {
        truck.Tick();
        ++ticks;
    }
    // The two ticks left of the three-tick move; the last also runs the
    // action itself.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(truck.GetOrDefault<MoveNotes>()->Lines, (Names{"moving", "cancelled"}));
    // Losing the host before arrival means no refill at all, and the crew never hears of the
    // truck.
    EXPECT_EQ(DockTestWorld::Supplies(truck).Rounds, 0);
    EXPECT_TRUE(DockTestWorld::Crew(*w.pad).Lines.empty());
}

TEST(ResupplyAtHostAction, AStopCommandLeavesItRunning) {
    ResupplyWorld w;
    // Empty supplies keep the service busy past both ticks, so an action that is not cancelling is
    // really still at work.
    DockTestWorld::Supplies(*w.flyer).Rounds = 0;
    auto action = w.Start();
    w.flyer->Tick();
    MoverOf(*w.flyer).ResolveCommand(*w.flyer, w.Order(AirMover::StopCommand, *w.flyer, CommandTarget::None));
    w.flyer->Tick();
    EXPECT_FALSE(action->IsCanceling());
    EXPECT_EQ(MoverOf(*w.flyer).ReservedHost(), w.pad);
}

} // namespace ResupplyTests
} // namespace Veltor::Common
