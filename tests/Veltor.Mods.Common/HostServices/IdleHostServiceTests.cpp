/*
 * Tests how an idle flyer picks a host to be serviced at, is sent there and lands. A simple link
 * and pad answer the component's questions from plain fields, and a small world builds flyers and
 * pads around them. Some tests ask the component directly; another queues a short wait and ticks
 * the flyer until idleness makes the component queue a ServiceAtHostStep. That step is then
 * followed through its child actions, while the pad's visit count, the flyer's link and the
 * reserved host show the outcome.
 */
#include "Veltor.Mods.Common/HostServices/IdleHostServiceComponent.h"

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/HostServices/IdleServiceHost.h"
#include "Veltor.Mods.Common/HostServices/ServiceAtHostStep.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/HostLandingAction.h"
#include "Veltor.Mods.Common/Movement/Air/HostLinkInterfaces.h"
#include "Veltor.Mods.Common/Transport/Links/CarrierInterfaces.h"
#include "Veltor.Mods.Common/Transport/Links/TargetAction.h"

#include "../Movement/Air/AirTestWorld.h"
#include "../Movement/TargetLines.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace IdleHostServiceTests {

using Testing::AirTestWorld;

// The flyer's link to a host, carrying nothing: its set-down sequence has
// nothing to do.
class Link : public Object, public LinkedEntityHost, public EntityCarrier {
public:
    bool IsDisabled() const override { return false; }
    SimEntity* LinkedEntity() const override { return linked; }
    // Derived from the pointer, so the reported state and the linked entity cannot disagree.
    int32_t State() const override { return linked != nullptr ? LinkedState : IdleState; }
    // Linking succeeds at once and replaces an earlier host without asking for an Unlink first.
    bool TryLink(SimEntity&, SimEntity& host) override {
        linked = &host;
        ++links;
        return true;
    }
    void Unlink(SimEntity&) override { linked = nullptr; }
    Int3Offset DockingOffset(const SimEntity&, const SimEntity&) const override { return {}; }
    std::shared_ptr<SimEntity> Carried() const override { return nullptr; }
    Int3Offset ReleaseOffset() const override { return {}; }
    int32_t WaitTicks() const override { return 0; }
    // The release place is wherever the carrier is now, so the flyer has no other spot to go to
    // first.
    Int3Position ReleasePlacement(SimEntity& carrier) override { return carrier.CenterPosition(); }
    // The reference is a function static, so the description is built on the first call and later
    // calls return the same object.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Link>("IdleServiceTestLink").Interface<LinkedEntityHost>().Interface<EntityCarrier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    SimEntity* linked = nullptr;
    int32_t links = 0;
};

// A service host standing on its cell, admitting every flyer at once.
class ServicePad : public Object,
                   public IdleServiceHost,
                   public HostGate,
                   public FacingMover,
                   public PositionSource,
                   public DefaultVisibility {
public:
    ServicePad(PackedCell cell, Int3Position at) : cell(cell), at(at) {}
    // This answer and the next three come straight from fields, so a test can spoil one condition
    // and leave the others as they are.
    bool IsDisabled() const override { return disabled; }
    int32_t Stage() const override { return stage; }
    bool IsReadyForService() const override { return ready; }
    bool Accepts(const SimEntity&, const SimEntity&) const override { return accepts; }
    Answer Admit(const SimEntity&, const SimEntity&) override { return GoAhead; }
    // Counts a visit each time it is called and hands back a new wait of one tick as the service,
    // so a visit is short and can be counted.
    std::shared_ptr<EntityAction> HostStep(SimEntity&, SimEntity&) override {
        ++served;
        return std::make_shared<WaitTicksAction>(1, true);
    }
    // The facing is fixed: it reads as 0, setting it has no effect, and the pad can't turn, so a
    // landing never has to wait for the pad to come round.
    TurnAngle Facing() const override { return TurnAngle(0); }
    void SetFacing(TurnAngle) override {}
    TurnAngle TurnSpeed() const override { return TurnAngle(0); }
    bool CanTurnNow() const override { return false; }
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return true; }
    PackedCell Location() const override { return cell; }
    Int3Position CenterPosition() const override { return at; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ServicePad>("IdleServiceTestPad")
                                          .Interface<IdleServiceHost>()
                                          .Interface<HostGate>()
                                          .Interface<FacingMover>()
                                          .Interface<PositionSource>()
                                          .Interface<DefaultVisibility>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell cell;
    Int3Position at;
    // The defaults of these four fields describe a pad that qualifies as a host. Tests change them
    // after the pad is built, through PadOf.
    bool disabled = false;
    int32_t stage = IdleStage;
    bool ready = true;
    bool accepts = true;
    // Number of HostStep calls; a pad that was passed over keeps 0.
    int32_t served = 0;
};

// Builds flyers that carry the link and the service component, and pads that carry a ServicePad.
// Settings are plain members that a test fills in before it creates the entities.
struct ServiceWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~ServiceWorld() { ReleaseWorld(); }
    // The cruise height of 600 is also the height at which Flyer places its entity, so a flyer
    // starts at cruise height and needn't climb first.
    ServiceWorld() {
        air.Speed = 200;
        air.CruiseHeight = 600;
        frame.FacingCount = 32;
    }
    // The pad belongs to owners[0] unless the test changes that afterwards. With inWorld false the
    // entity is complete and owned but never added to the world, which isolates that one
    // condition.
    SimEntity& Pad(PackedCell cell, bool inWorld = true) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ServicePad>(cell, Above(cell, 0)));
        parts.push_back(std::make_unique<ModelFrameView>(frame, nullptr, ""));
        auto e = world->CreateEntity(false, "pad", std::move(parts));
        e->SetOwner(owners[0]);
        if (inWorld) world->AddEntity(*e);
        // Stored whether or not the world got it, so a pad outside the world is held here as well.
        flyers.push_back(e);
        return *e;
    }
    SimEntity& Flyer(PackedCell cell) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Link>());
        // The component receives the address of the world's service settings, so DockOffset and
        // the line colour are set before this is called.
        parts.push_back(std::make_unique<IdleHostServiceComponent>(&service));
        return AddFlyer(air, Above(cell, 600), TurnAngle(0), std::move(parts));
    }
    static ServicePad& PadOf(SimEntity& e) { return e.Get<ServicePad>(); }
    static IdleHostServiceComponent& ServiceOf(SimEntity& e) { return e.Get<IdleHostServiceComponent>(); }
    // Looks past finished actions at the one now due. The result is null when that action is of
    // another type or when there is none, so it doubles as a test for "not sent".
    static std::shared_ptr<ServiceAtHostStep> StepOf(SimEntity& e) {
        return std::dynamic_pointer_cast<ServiceAtHostStep>(EntityAction::FirstUnfinished(e.CurrentAction()));
    }

    // Members of a derived class are destroyed before its base, so without the release in the
    // destructor body these would go while the base's world still held components that use them.
    AirMoverConfig air;
    ModelFrameConfig frame;
    IdleHostServiceConfig service;
};

// Covers the filter and the order of the candidates. Each rejected pad breaks one condition and
// otherwise keeps the defaults, so a pad wrongly let through points at the condition that failed.
TEST(IdleHostService, CandidatesAreTheOwnersIdleReadyHostsInTheWorldNearestFirst) {
    ServiceWorld w;
    SimEntity& flyer = w.Flyer(PackedCell(2, 2));
    // Rejected ones stand nearest, so that order alone cannot hide them.
    SimEntity& foreign = w.Pad(PackedCell(2, 3));
    // Pad gave it owners[0]; changing the owner afterwards leaves a pad that is idle and ready but
    // belongs to another side.
    foreign.SetOwner(w.owners[1]);
    ServiceWorld::PadOf(w.Pad(PackedCell(3, 2))).disabled = true;
    ServiceWorld::PadOf(w.Pad(PackedCell(1, 2))).stage = 1;
    ServiceWorld::PadOf(w.Pad(PackedCell(2, 1))).ready = false;
    // At squared distance 1 + 1 = 2 this pad would come before the accepted ones if being in the
    // world were not required.
    w.Pad(PackedCell(3, 3), false);
    SimEntity& far = w.Pad(PackedCell(9, 9));
    SimEntity& equalA = w.Pad(PackedCell(5, 2));
    SimEntity& equalB = w.Pad(PackedCell(2, 5));

    const auto pairs = ServiceWorld::ServiceOf(flyer).ServicePairs(flyer);
    std::vector<SimEntity*> hosts;
    for (const auto& [host, service] : pairs) {
        hosts.push_back(host);
        EXPECT_EQ(service, &ServiceWorld::PadOf(*host));
    }
    // Both equal pads are 3 cells away along one axis, key 9, and far has 49 + 49 = 98. Pads with
    // the same key keep the order in which they were created.
    EXPECT_EQ(hosts, (std::vector<SimEntity*>{&equalA, &equalB, &far}));
    // The key is the squared distance, so no root is taken: 3 * 3 + 4 * 4 = 25.
    EXPECT_EQ(IdleHostServiceComponent::CellDistanceKey(PackedCell(2, 2), PackedCell(5, 6)), 25);

    // The looser check of the best host counts busy and unready hosts but
    // not disabled ones, while the flyer is not busy.
    EXPECT_FALSE(IdleHostServiceComponent::IsBestHost(flyer, equalA)) << "the busy host at (1, 2) is nearer";
    // This pad is enabled, idle, ready and one cell away, so its owner is what rules it out.
    EXPECT_FALSE(IdleHostServiceComponent::IsBestHostCandidate(flyer, foreign, ServiceWorld::PadOf(foreign)));
}

// Runs the whole path from idleness to the finished visit.
TEST(IdleHostService, AnIdleFlyerIsSentToTheFirstHostThatAcceptsItAndLandsThere) {
    ServiceWorld w;
    w.service.DockOffset = CellOffset(1, 0);
    SimEntity& flyer = w.Flyer(PackedCell(2, 2));
    SimEntity& refusing = w.Pad(PackedCell(3, 3));
    // Refusal is separate from being a candidate: this pad has key 2 against 32 for the other, so
    // it is asked first and the search has to go on after its no.
    ServiceWorld::PadOf(refusing).accepts = false;
    SimEntity& host = w.Pad(PackedCell(6, 6));

    flyer.QueueAction(false, std::make_shared<WaitTicksAction>(1, true));
    // The wait needs a tick to run out before the flyer counts as idle. The loop stops as soon as
    // the step appears, so the checks below see it before its landing begins.
    for (int32_t tick = 0; tick < 3 && ServiceWorld::StepOf(flyer) == nullptr; ++tick) flyer.Tick();
    const std::shared_ptr<ServiceAtHostStep> step = ServiceWorld::StepOf(flyer);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Host(), &host);
    // The dock cell is the host's cell plus the offset: (6, 6) + (1, 0) = (7, 6).
    EXPECT_EQ(step->Settings().DockCell, PackedCell(7, 6));
    EXPECT_EQ(ServiceWorld::ServiceOf(flyer).ReservedHost(), &host);
    ASSERT_EQ(step->Targets().size(), 1u);
    EXPECT_EQ(step->Targets()[0].TargetEntity().get(), &host);
    // Busy with its own step, the flyer is no candidate searcher any more.
    EXPECT_TRUE(IdleHostServiceComponent::IsBusy(flyer));
    // The pad is still enabled, idle and ready, so the empty result comes from the flyer being
    // busy.
    EXPECT_TRUE(ServiceWorld::ServiceOf(flyer).ServicePairs(flyer).empty());

    // Carrying nothing, the set-down ends at once and the landing follows.
    flyer.Tick();
    ASSERT_NE(step->ChildAction(), nullptr);
    EXPECT_EQ(step->ChildAction()->Type().Name(), "HostLandingAction");
    // The step is held by its own pointer, so its state can be read after the flyer's chain has
    // dropped it. The limit keeps a landing that never ends from hanging the test.
    for (int32_t tick = 0; tick < 400 && step->State() != EntityActionState::Done; ++tick) flyer.Tick();
    EXPECT_EQ(step->State(), EntityActionState::Done);
    // Idle again at once, it may be sent straight back: at least this visit.
    EXPECT_GE(ServiceWorld::PadOf(host).served, 1);
    EXPECT_EQ(ServiceWorld::PadOf(refusing).served, 0);
}

TEST(IdleHostService, AHostGoneBeforeTheLandingEndsTheStepAndIsNoCandidate) {
    {
        ServiceWorld w;
        SimEntity& flyer = w.Flyer(PackedCell(2, 2));
        SimEntity& host = w.Pad(PackedCell(6, 6));
        // Calls the component directly, without waiting for idleness, so the step exists before
        // the host is destroyed.
        ASSERT_TRUE(ServiceWorld::ServiceOf(flyer).SendToHost(flyer));
        const std::shared_ptr<ServiceAtHostStep> step = ServiceWorld::StepOf(flyer);
        host.Destroy();
        // Three ticks leave room for the step to end and for the flyer, idle again, to look for a
        // host and find none.
        for (int32_t tick = 0; tick < 3; ++tick) w.world->Tick();
        EXPECT_EQ(step->State(), EntityActionState::Done);
        EXPECT_EQ(ServiceWorld::StepOf(flyer), nullptr) << "not sent to the dead host again";
        // Both records of the host must be cleared, the link and the reservation, or the flyer
        // would go on pointing at a dead entity.
        EXPECT_EQ(flyer.Get<Link>().linked, nullptr);
        EXPECT_EQ(ServiceWorld::ServiceOf(flyer).ReservedHost(), nullptr);
    }
    {
        ServiceWorld w;
        SimEntity& flyer = w.Flyer(PackedCell(2, 2));
        EXPECT_FALSE(ServiceWorld::ServiceOf(flyer).SendToHost(flyer)) << "no host at all";
        EXPECT_EQ(ServiceWorld::StepOf(flyer), nullptr);
    }
}

// Checks which target lines are shown for each kind of child.
TEST(IdleHostService, TheStepShowsTheLandingOnTheHostOrTheLinesOfTheSetDown) {
    struct Case {
        const char* what;
        std::optional<CellOffset> dockOffset;
        int32_t child; // 0 none, 1 set-down with a line, 2 landing on the host
        size_t lines;
    };
    // A dock offset alone adds no line: the first two rows have one, yet the line to the dock cell
    // appears with the landing.
    const Case cases[] = {
        {"no child", CellOffset(1, 0), 0, 0},
        {"setting down", CellOffset(1, 0), 1, 1},
        {"landing, with a dock cell", CellOffset(1, 0), 2, 2},
        {"landing, without one", std::nullopt, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServiceWorld w;
        w.service.DockOffset = c.dockOffset;
        w.service.TargetLineColour = ArgbColor(0xFF0000FF);
        SimEntity& flyer = w.Flyer(PackedCell(2, 2));
        SimEntity& host = w.Pad(PackedCell(6, 6));
        IdleHostServiceComponent& service = ServiceWorld::ServiceOf(flyer);
        // The step is built by hand and not queued on the flyer, so no tick can replace the child
        // that the case gives it.
        auto step =
            std::make_shared<ServiceAtHostStep>(host, ServiceWorld::PadOf(host), service, service.SettingsFor(host));
        const CommandTarget dropAt = CommandTarget::Cell(*w.world->Map(), PackedCell(4, 4), 0);
        // The child's colour differs from the configured one, so the check can tell a line passed
        // on from the child from one the step draws itself.
        if (c.child == 1) step->QueueChild(std::make_shared<TargetAction>(flyer, dropAt, 0, 0, ArgbColor(0xFF00FF00)));
        if (c.child == 2) step->QueueChild(std::make_shared<HostLandingAction>(flyer, host, 0));

        const std::vector<TargetLineNode> lines = Testing::LinesOf(step, flyer);
        // Stops the case on a wrong count, since the checks below index into the list.
        ASSERT_EQ(lines.size(), c.lines);
        if (c.child == 1) {
            EXPECT_EQ(lines[0].Target, dropAt);
            EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF00FF00));
        }
        if (c.child == 2) {
            EXPECT_EQ(lines[0].Target.TargetEntity().get(), &host);
            EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF0000FF));
        }
        // The second line ends on the ground at the dock cell, (6, 6) + (1, 0) = (7, 6), and not
        // on the host entity.
        if (c.lines == 2) {
            EXPECT_EQ(lines[1].Target.Kind(), TargetKind::Terrain);
            EXPECT_EQ(lines[1].Target.CenterPosition(), w.world->Map()->CellCentre(PackedCell(7, 6)));
            EXPECT_EQ(lines[1].Colour, ArgbColor(0xFF0000FF));
        }
    }
}

} // namespace IdleHostServiceTests
} // namespace Veltor::Common
