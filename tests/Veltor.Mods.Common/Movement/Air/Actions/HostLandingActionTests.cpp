/*
 * Lands a flyer on a host and checks the stages, child actions and link that HostLandingAction
 * goes through. LandingWorld sets up a Pad, whose answer a test can change at will, and a flyer
 * that carries a Link, which records the host it is linked to. Land queues the action, and the
 * tests then tick the flyer and read the action, the pad and the link. An answer must be changed
 * before the tick that is meant to see it.
 */
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/HostLandingAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/HostLinkInterfaces.h"

#include "../AirTestWorld.h"
#include "../ChildActionNames.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace HostLandingActionTests {

using Testing::AirTestWorld;

// Stands in for a real link and holds at most one host. The state is worked out from the linked
// pointer, so taking or dropping the host changes what the action reads without a second field to
// keep in step.
class Link : public Object, public LinkedEntityHost {
public:
    bool IsDisabled() const override { return false; }
    SimEntity* LinkedEntity() const override { return linked; }
    int32_t State() const override { return linked != nullptr ? heldState : IdleState; }
    // Accepts without a check and replaces a host that was held before, so a landing in these
    // tests cannot fail because the link refused.
    bool TryLink(SimEntity&, SimEntity& host) override {
        linked = &host;
        return true;
    }
    void Unlink(SimEntity&) override { linked = nullptr; }
    Int3Offset DockingOffset(const SimEntity&, const SimEntity&) const override { return {}; }
    // The local static is bound on the first call and later calls return the same description, so
    // the type is described once however many links exist.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Link>("HostLandingTestLink").Interface<LinkedEntityHost>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    SimEntity* linked = nullptr;
    // What a held link reads as: linked, or only reserved.
    int32_t heldState = LinkedState;
};

// A host standing still at its place, facing 256, answering as told.
class Pad : public Object, public HostGate, public FacingMover, public PositionSource, public DefaultVisibility {
public:
    explicit Pad(Int3Position at) : at(at) {}
    bool IsDisabled() const override { return false; }
    Answer Admit(const SimEntity&, const SimEntity&) override { return answer; }
    // A new one-tick wait is made for each call. It shows up among the landing's children as a
    // WaitTicksAction, even when the stay is zero.
    std::shared_ptr<EntityAction> HostStep(SimEntity&, SimEntity&) override {
        return std::make_shared<WaitTicksAction>(1, true);
    }
    TurnAngle Facing() const override { return TurnAngle(256); }
    void SetFacing(TurnAngle) override {}
    // With no turn speed, no leave to turn and a SetFacing that does nothing, the pad keeps its
    // facing of 256 for a whole test.
    TurnAngle TurnSpeed() const override { return TurnAngle(0); }
    bool CanTurnNow() const override { return false; }
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return true; }
    PackedCell Location() const override { return cell; }
    Int3Position CenterPosition() const override { return at; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Pad>("HostLandingTestPad")
                                          .Interface<HostGate>()
                                          .Interface<FacingMover>()
                                          .Interface<PositionSource>()
                                          .Interface<DefaultVisibility>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Int3Position at;
    // Not derived from at: the constructor leaves it at its default, and whoever makes a Pad has
    // to set it to the matching cell.
    PackedCell cell;
    // The default lets a landing go ahead without waiting; a test that wants the flyer to circle
    // sets Wait before the first tick.
    Answer answer = GoAhead;
};

struct LandingWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~LandingWorld() { ReleaseWorld(); }
    LandingWorld() {
        config.Speed = 200;
        config.CruiseHeight = 600;
        frame.FacingCount = 32;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Pad>(Above(PackedCell(10, 10), 0)));
        // Set while the vector still owns the pad, since parts is moved into the entity two steps
        // later.
        static_cast<Pad&>(*parts.back()).cell = PackedCell(10, 10);
        parts.push_back(std::make_unique<ModelFrameView>(frame, nullptr, ""));
        host = &Add("pad", std::move(parts));
        std::vector<std::unique_ptr<Object>> flyerParts;
        flyerParts.push_back(std::make_unique<Link>());
        // The Link has to be among the parts when the flyer is made, as the tests fetch it from
        // the entity by type.
        flyer = &AddFlyer(config, Above(PackedCell(2, 2), 600), TurnAngle(0), std::move(flyerParts));
    }
    // Returning the shared pointer keeps the action alive for the test, so its state can still be
    // read after the flyer has finished with it.
    std::shared_ptr<HostLandingAction> Land(int32_t stay) {
        auto action = std::make_shared<HostLandingAction>(*flyer, *host, stay, ArgbColor(0xFF00FF00));
        flyer->QueueAction(false, action);
        return action;
    }
    Pad& PadOf() { return host->Get<Pad>(); }
    AirMoverConfig config;
    ModelFrameConfig frame;
    SimEntity* host = nullptr;
    SimEntity* flyer = nullptr;
};

TEST(HostLandingAction, AHostThatIsNotAlliedEndsTheLandingAtOnce) {
    LandingWorld w;
    // The change of owner comes before the landing is queued, so the first tick already finds a
    // host that is not allied: the action ends without a move and without a link.
    w.host->SetOwner(w.owners[1]);
    const Int3Position start = w.flyer->CenterPosition();
    auto landing = w.Land(0);
    w.flyer->Tick();
    EXPECT_TRUE(landing->Abandoned());
    EXPECT_EQ(landing->State(), EntityActionState::Done);
    EXPECT_EQ(w.flyer->CenterPosition(), start);
    EXPECT_EQ(w.flyer->Get<Link>().linked, nullptr);
}

TEST(HostLandingAction, CirclesWhileTheHostSaysWaitThenQueuesTheLanding) {
    struct Case {
        int32_t stay;
        std::vector<std::string> children;
    };
    // The whole chain is expected in order: fly in, wait, climb away. A stay of 3 ticks adds a
    // second WaitTicksAction before the climb, while a stay of 0 adds none.
    const Case cases[] = {
        {0, {"MoveAction", "WaitTicksAction", "ClimbToCruiseAction"}},
        {3, {"MoveAction", "WaitTicksAction", "WaitTicksAction", "ClimbToCruiseAction"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stay);
        LandingWorld w;
        w.PadOf().answer = HostGate::Wait;
        auto landing = w.Land(c.stay);
        // The way from cell (2, 2) to (10, 10) is 8 cells of 1024 units on both axes, about 11600
        // units or 58 steps of 200, so 200 ticks bring the flyer well into its waiting circle.
        for (int32_t tick = 0; tick < 200; ++tick) w.flyer->Tick();
        ASSERT_EQ(landing->Stage(), 1);
        EXPECT_EQ(Testing::ChildActionNames(*landing), std::vector<std::string>{"FlyIdleAction"});
        // The link is taken before the host lets the flyer in, so the host is already held during
        // the circling.
        EXPECT_EQ(w.flyer->Get<Link>().linked, w.host);

        w.PadOf().answer = HostGate::GoAhead;
        w.flyer->Tick();
        EXPECT_EQ(landing->Stage(), 2);
        std::vector<std::string> children = Testing::ChildActionNames(*landing);
        EXPECT_EQ(children, c.children);
        // The tick limit keeps a landing that never finishes from hanging the test; the check
        // after the loop then fails instead.
        for (int32_t tick = 0; tick < 300 && landing->State() != EntityActionState::Done; ++tick) w.flyer->Tick();
        EXPECT_EQ(landing->State(), EntityActionState::Done);
    }
}

TEST(HostLandingAction, ACancelOnTheGroundClimbsBackAndUnlinks) {
    LandingWorld w;
    auto landing = w.Land(50);
    for (int32_t tick = 0; tick < 300; ++tick) {
        w.flyer->Tick();
        const auto children = Testing::ChildActionNames(*landing);
        // The first child becomes a wait when the flight down is over, which is the moment the
        // cancel is meant for. The list can be empty early on, so that is checked before front is
        // read.
        if (!children.empty() && children.front() == "WaitTicksAction") break;
    }
    ASSERT_EQ(Testing::ChildActionNames(*landing).front(), "WaitTicksAction");
    ASSERT_TRUE(Testing::MoverOf(*w.flyer).IsAtLandingHeight());
    landing->Cancel(*w.flyer, false);
    // Checked without another tick: the host is given back inside Cancel, while the flyer is still
    // standing on it.
    EXPECT_EQ(w.flyer->Get<Link>().linked, nullptr);
    EXPECT_TRUE(landing->ChildHasPriority());
    // The stay cannot be interrupted; the climb goes behind what is left.
    const std::vector<std::string> children = Testing::ChildActionNames(*landing);
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.front(), "WaitTicksAction");
    EXPECT_EQ(children.back(), "ClimbToCruiseAction");
    for (int32_t tick = 0; tick < 300 && landing->State() != EntityActionState::Done; ++tick) w.flyer->Tick();
    EXPECT_EQ(landing->State(), EntityActionState::Done);
    // Done comes after the climb has run, so the cancelled flyer does not remain on the ground.
    EXPECT_FALSE(Testing::MoverOf(*w.flyer).IsAtLandingHeight());
}

TEST(HostLandingAction, ACancelGivesBackALinkThatOnlyReservedTheHost) {
    LandingWorld w;
    auto landing = w.Land(50);
    // Set before the first tick, so the link reads as a mere reservation from the moment it is
    // taken. A cancel has to give it back in that state as well.
    w.flyer->Get<Link>().heldState = 1;
    w.flyer->Tick();
    ASSERT_NE(w.flyer->Get<Link>().linked, nullptr);
    landing->Cancel(*w.flyer, false);
    EXPECT_EQ(w.flyer->Get<Link>().linked, nullptr);
}

} // namespace HostLandingActionTests
} // namespace Veltor::Common
