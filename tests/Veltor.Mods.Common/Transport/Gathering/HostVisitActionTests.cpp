/*
 * Drives HostVisitAction through its phases, from the approach over entering and staying to
 * leaving and completing, and checks who is told about each step. VisitWorld sets a visitor beside
 * a host with the visitor's switch already pointing at that host, so a visit can be queued without
 * an approach action before it. Ear counts the listener calls on either side, while Stage holds
 * back the ends of animations until a test releases them. The cases then disturb the visit at a
 * chosen phase, by killing or removing an entity or by making the client refuse, and look at what
 * is left behind.
 */
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Toggles/TargetedComponentAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/HostVisitAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/VisitInterfaces.h"

#include "../../Movement/GroundWorld.h"
#include "BerthFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace Veltor::Common {
namespace HostVisitActionTests {

using namespace Testing;
using Phase = HostVisitAction::Phase;

// Hears the visits of its entity.
class Ear final : public Object, public VisitListener {
public:
    void VisitEntered(SimEntity&, SimEntity&) override { ++entered; }
    void VisitLeft(SimEntity&, SimEntity&) override { ++left; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Ear>("VisitTestEar").Interface<VisitListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t entered = 0, left = 0;
};

// Keeps the continuations of the animations it is asked to play; the test
// ends them.
class Stage final : public Object, public VisitAnimationHost, public VisitAnimator {
public:
    bool IsBusy() const override { return busy; }
    void SetBusy(bool value) override { busy = value; }
    void PlayVisitAnimation(SimEntity&, std::function<void()> then) override { pending.push_back(std::move(then)); }
    // Shares the list with the visit animation above, so EndAll ends whichever of the two was
    // asked for. The second animation calls its continuation at once and so does not hold a phase
    // by itself.
    void PlayFirstAnimation(SimEntity&, std::function<void()> then) override { pending.push_back(std::move(then)); }
    void PlaySecondAnimation(SimEntity&, std::function<void()> then) override { then(); }
    void EndAll() {
        // The list is moved out before anything runs, because a continuation may ask for a further
        // animation and so add to pending during the loop. Such an addition stays for the next
        // EndAll.
        std::vector<std::function<void()>> ending = std::move(pending);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        pending.clear();
        for (auto& then : ending) then();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Stage>("VisitTestStage").Interface<VisitAnimationHost>().Interface<VisitAnimator>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool busy = false;
    std::vector<std::function<void()>> pending;
};

// A visitor next to a host, its switch berthed there; the host may play
// visit animations.
struct VisitWorld : GroundWorld {
    // The flags give a Stage to the host, the visitor, both or neither; without one, a side has no
    // animation that could hold up the visit.
    explicit VisitWorld(bool hostAnimates = false, bool visitorAnimates = false) {
        std::vector<std::unique_ptr<Object>> hostParts = HostParts(dock);
        hostParts.push_back(std::make_unique<Ear>());
        if (hostAnimates) hostParts.push_back(std::make_unique<Stage>());
        host = Unit(viewer, PackedCell(4, 3), std::move(hostParts));
        std::vector<std::unique_ptr<Object>> visitorParts = VisitorParts(switchConfig);
        visitorParts.push_back(std::make_unique<Ear>());
        if (visitorAnimates) visitorParts.push_back(std::make_unique<Stage>());
        visitor = Unit(viewer, PackedCell(3, 3), std::move(visitorParts));
        // The switch is set by hand to the state that a finished approach leaves: both the host
        // entity and its berth are known before the visit is queued.
        handlerSwitch().SetActiveHostEntity(host);
        handlerSwitch().SetActiveHost(&berth());
        // Far longer than the 100 ticks TickUntil allows by default, so a visit stays until the
        // test interferes, unless the test sets a shorter stay.
        visitor->Get<TestClient>().staysFor = 1000;
    }
    HandlerSwitch& handlerSwitch() { return visitor->Get<HandlerSwitch>(); }
    RecordingHost& berth() { return host->Get<RecordingHost>(); }
    // With move false the visitor stays on its own cell; with true it gets a drag onto the host
    // before entering and one back afterwards.
    std::shared_ptr<HostVisitAction> Visit(bool move = false) {
        auto visit =
            std::make_shared<HostVisitAction>(*visitor, 0, *host, berth(), 2, move, false, Int3Offset(0, 0, 0), 0);
        visitor->QueueAction(false, visit);
        return visit;
    }
    // The condition is looked at before each tick, so nothing runs if it already holds. Reaching
    // the limit is not reported, so the caller has to check the state it waited for.
    void TickUntil(const std::function<bool()>& done, int32_t limit = 100) {
        for (int32_t i = 0; i < limit && !done(); ++i) Tick();
    }
    HandlerSwitchConfig switchConfig;
    BerthHostConfig dock = DockConfig();
    SimEntity* host = nullptr;
    SimEntity* visitor = nullptr;
};

TEST(HostVisitAction, AHostGoneBeforeTheApproachEndsStopsTheVisitWithNoHookRun) {
    for (const bool dies : {true, false}) {
        VisitWorld w(true);
        // Both parts are looked up while the host is still there, because their counters are read
        // after it has gone.
        Ear& hostEar = w.host->Get<Ear>();
        Stage& hostStage = w.host->Get<Stage>();
        auto visit = w.Visit();
        if (dies)
            KillEntity(*w.host, nullptr);
        else
            w.World().RemoveEntity(*w.host);
        w.TickUntil([&] { return visit->State() == EntityActionState::Done; });
        EXPECT_EQ(visit->State(), EntityActionState::Done) << dies;
        EXPECT_FALSE(visit->Entered());
        EXPECT_EQ(w.handlerSwitch().ActiveHost(), nullptr);
        EXPECT_EQ(w.visitor->Get<TestClient>().started, 0);
        // Neither count can be negative, so a sum of zero proves that both are zero: the host
        // heard no entry and the visitor no leaving.
        EXPECT_EQ(hostEar.entered + w.visitor->Get<Ear>().left, 0);
        EXPECT_TRUE(hostStage.pending.empty());
    }
}

TEST(HostVisitAction, AVisitEntersStaysAndLeavesWithBothSidesTold) {
    VisitWorld w;
    // A short stay in place of the fixture's 1000 ticks lets the visit end by itself within the
    // tick limit.
    w.visitor->Get<TestClient>().staysFor = 3;
    auto visit = w.Visit();
    w.TickUntil([&] { return visit->CurrentPhase() == Phase::Staying; });
    EXPECT_EQ(w.berth().ServedEntity(), w.visitor);
    EXPECT_EQ(w.visitor->Get<TestClient>().started, 1);
    EXPECT_EQ(w.visitor->Get<Ear>().entered, 1);
    EXPECT_EQ(w.host->Get<Ear>().entered, 1);
    w.TickUntil([&] { return visit->State() == EntityActionState::Done; });
    EXPECT_EQ(w.visitor->Get<TestClient>().ended, 1);
    EXPECT_EQ(w.visitor->Get<Ear>().left, 1);
    EXPECT_EQ(w.host->Get<Ear>().left, 1);
    // After the visit both ends of the link must be clear, the berth's served entity and the
    // switch's active host, or the berth would still count as taken.
    EXPECT_EQ(w.berth().ServedEntity(), nullptr);
    EXPECT_EQ(w.handlerSwitch().ActiveHost(), nullptr);
}

TEST(HostVisitAction, AHostThatDiesDuringTheStayIsLeftWithoutTellingItsListeners) {
    VisitWorld w;
    Ear& hostEar = w.host->Get<Ear>();
    auto visit = w.Visit();
    w.TickUntil([&] { return visit->CurrentPhase() == Phase::Staying; });
    KillEntity(*w.host, nullptr);
    w.TickUntil([&] { return visit->State() == EntityActionState::Done; });
    EXPECT_EQ(visit->State(), EntityActionState::Done);
    // The two sides differ on purpose: the visitor still lives and has to hear that it left, while
    // the dead host heard the entry but hears no leaving.
    EXPECT_EQ(w.visitor->Get<Ear>().left, 1);
    EXPECT_EQ(hostEar.entered, 1);
    EXPECT_EQ(hostEar.left, 0);
}

TEST(HostVisitAction, LeavingWithoutEnteringGoesStraightToCompleting) {
    // The host can animate here, so an empty pending list at the end shows that no animation was
    // asked for, not that there was nobody to ask.
    VisitWorld w(true);
    auto visit = w.Visit(true);
    // The approach move runs between the approach and the entry; meanwhile
    // the client stops accepting the host.
    w.TickUntil([&] { return visit->CurrentPhase() == Phase::Entering; });
    w.visitor->Get<TestClient>().accept = false;
    w.TickUntil([&] { return visit->State() == EntityActionState::Done; });
    EXPECT_EQ(visit->State(), EntityActionState::Done);
    EXPECT_FALSE(visit->Entered());
    EXPECT_TRUE(w.host->Get<Stage>().pending.empty());
    EXPECT_EQ(w.visitor->Get<TestClient>().started, 0);
    EXPECT_EQ(w.handlerSwitch().ActiveHost(), nullptr);
}

TEST(HostVisitAction, AnimationsHoldThePhaseUntilTheyEndAndTheHostIsBusyMeanwhile) {
    VisitWorld w(true, true);
    // With no stay at all the visit starts to leave as soon as it is ticked in the staying phase.
    w.visitor->Get<TestClient>().staysFor = 0;
    auto visit = w.Visit();
    Stage& hostStage = w.host->Get<Stage>();
    w.TickUntil([&] { return !hostStage.pending.empty(); });
    EXPECT_EQ(visit->CurrentPhase(), Phase::Waiting);
    EXPECT_TRUE(hostStage.busy);
    w.Tick(5);
    EXPECT_EQ(visit->CurrentPhase(), Phase::Waiting);
    // No tick lies between this call and the checks below, so it is the continuation itself that
    // changes the phase and clears the busy mark.
    hostStage.EndAll();
    EXPECT_EQ(visit->CurrentPhase(), Phase::Staying);
    EXPECT_FALSE(hostStage.busy);

    // Leaving while another visit keeps the host busy: the visitor's own
    // animation plays, and the other's mark stays.
    hostStage.busy = true;
    Stage& visitorStage = w.visitor->Get<Stage>();
    w.TickUntil([&] { return !visitorStage.pending.empty(); });
    EXPECT_TRUE(hostStage.pending.empty());
    EXPECT_EQ(visit->CurrentPhase(), Phase::Waiting);
    // Ending the visitor's animation moves the phase on but must not clear the host's busy mark,
    // which this part of the visit did not set.
    visitorStage.EndAll();
    EXPECT_EQ(visit->CurrentPhase(), Phase::Completing);
    EXPECT_TRUE(hostStage.busy);
    w.TickUntil([&] { return visit->State() == EntityActionState::Done; });
    EXPECT_EQ(visit->State(), EntityActionState::Done);
}

TEST(HostVisitAction, AContinuationAfterTheVisitEndedChangesNothing) {
    VisitWorld w(true);
    auto visit = w.Visit();
    Stage& hostStage = w.host->Get<Stage>();
    w.TickUntil([&] { return !hostStage.pending.empty(); });
    ASSERT_TRUE(hostStage.busy);
    // The visitor goes while the host animates: the visit is dropped with it.
    w.visitor->Destroy();
    // The ticks let the destruction take effect, so that the entity lets go of its action.
    w.Tick(2);
    // After the reset no shared pointer of the test is left. If the weak pointer then expires, the
    // continuation still stored in the host's stage does not keep the visit alive.
    std::weak_ptr<HostVisitAction> weak = visit;
    visit.reset();
    EXPECT_TRUE(weak.expired());
    // The mark is cleared although the animation has not ended; otherwise the host would stay busy
    // for later visitors.
    EXPECT_FALSE(hostStage.busy);
    // Runs the stored continuation after its visit was freed; it has to notice that and leave the
    // host alone.
    hostStage.EndAll();
    EXPECT_FALSE(hostStage.busy);
}

} // namespace HostVisitActionTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace HostVisitActionTests {

TEST(HostVisitAction, WithTheApproachMoveTheVisitorDrivesOntoTheHostAndBack) {
    VisitWorld w;
    w.visitor->Get<TestClient>().staysFor = 3;
    const Int3Position start = w.visitor->CenterPosition();
    auto visit = w.Visit(true);
    std::vector<Int3Position> moves;
    // Called from the wait conditions, so it samples the visit before each tick. A drag that lasts
    // several ticks is noted once, because a position equal to the last one is skipped.
    const auto noteMove = [&] {
        for (TargetedComponentAction* move : visit->ActionsOfType<TargetedComponentAction>())
            if (moves.empty() || moves.back() != move->Position()) moves.push_back(move->Position());
    };
    w.TickUntil([&] {
        noteMove();
        return visit->CurrentPhase() == Phase::Staying;
    });
    EXPECT_EQ(w.visitor->CenterPosition(), w.host->CenterPosition());
    w.TickUntil([&] {
        noteMove();
        return visit->State() == EntityActionState::Done;
    });
    // The visit ends once the way back, its last child, has.
    EXPECT_EQ(visit->State(), EntityActionState::Done);
    EXPECT_EQ(w.visitor->CenterPosition(), start);
    // Exactly two drags in this order, onto the host's centre and back to the place noted before
    // the visit was queued.
    EXPECT_EQ(moves, (std::vector<Int3Position>{w.host->CenterPosition(), start}));
}

TEST(HostVisitAction, ItsLineAndTargetAreTheHostInGreenWhateverThePhase) {
    VisitWorld w;
    std::shared_ptr<HostVisitAction> visit = w.Visit();
    // The tick comes at the end of the pass, so the first pass sees the visit queued but not yet
    // run and the later ones see it under way.
    for (int32_t tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        std::vector<TargetLineNode> lines;
        for (const TargetLineNode& line : TargetLineNodesOf(visit, *w.visitor)) lines.push_back(line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF008000));
        EXPECT_EQ(lines[0].Target.RawKind(), TargetKind::Entity);
        EXPECT_EQ(lines[0].Target.CenterPosition(), w.host->CenterPosition());
        const std::vector<CommandTarget> targets = visit->Targets();
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_EQ(targets[0].CenterPosition(), w.host->CenterPosition());
        w.Tick();
    }
}

} // namespace HostVisitActionTests
} // namespace Veltor::Common
