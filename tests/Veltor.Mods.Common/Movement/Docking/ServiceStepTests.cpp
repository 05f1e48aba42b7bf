/*
 * Covers the single steps of a service: the price of mending, the mend step with its notices and
 * reward, and the ways an entity leaves the host. The price is checked as a plain calculation. The
 * other tests use a world with a damaged flyer on a pad that by default belongs to another owner,
 * and that world collects notices, cash and experience. Each test sets the needs, ticks the entity
 * and reads what was charged, who was told and which exit actions were queued.
 */
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Docking/ExitWaypoints.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMender.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceListeners.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include "Veltor.Game/Support/Errors.h"

#include "../../Helpers/RulesWorld.h"
#include "../Air/DockTestWorld.h"

#include <gtest/gtest.h>

#include <climits>

namespace Veltor::Common {
namespace ServiceStepTests {

using Testing::DockTestWorld;
using Testing::MoverOf;
using Names = std::vector<std::string>;

// Percent is in hundredths: 1000 * 50 * 10 / (200 * 100) gives 25. A result below 1 is raised to
// 1, which covers a tiny price, a heal of 0 and a negative value. A value or percent of 0 makes
// the mending free.
TEST(MendCost, IsValueTimesPercentTimesHealOverMaximumAndAtLeastOneWhenCharged) {
    struct Case {
        int32_t value, percent, heal, maximum, cost;
    };
    const Case cases[] = {
        {1000, 50, 10, 200, 25},
        {0, 50, 10, 200, 0},
        {1000, 0, 10, 200, 0},
        {1, 1, 1, 1000, 1},
        {1000, 50, 0, 200, 1},
        {-1000, 50, 10, 200, 1},
        // Past 64 bits the price saturates.
        {INT32_MAX, INT32_MAX, INT32_MAX, 1, INT32_MAX},
        {0, 50, 10, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResupplyAtHostAction::MendCost(c.value, c.percent, c.heal, c.maximum), c.cost)
            << c.value << " " << c.percent << " " << c.heal << " " << c.maximum;
    // A maximum of 0 fails only when there is something to charge. With a value of 0, as in the
    // last case above, the answer is 0 and no division takes place.
    EXPECT_THROW(ResupplyAtHostAction::MendCost(1000, 50, 10, 0), DivideByZeroError);
}

// Hears the end of every service.
class ServiceNotes final : public Object, public ServiceListener, public HostServiceListener {
public:
    // The same class sits on the flyer and on the pad. The wording of a line shows which of the
    // two interfaces was called.
    std::vector<std::string> Lines;
    void OnServiced(SimEntity&, SimEntity&) override { Lines.emplace_back("serviced"); }
    void OnServicedEntity(SimEntity&, SimEntity&) override { Lines.emplace_back("host heard"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ServiceNotes>("ServiceTestNotes")
                                          .Interface<ServiceListener>()
                                          .Interface<HostServiceListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Writes down the notices and text lines each participant is given.
class HeardNotices final : public Object, public ParticipantNotices {
public:
    // Only the address of the list is kept, so the list must live as long as this object can be
    // called.
    explicit HeardNotices(std::vector<std::string>& lines) : lines_(&lines) {}
    void PlayNotification(const ParticipantObject& participant, std::string_view channel, std::string_view name,
                          std::string_view) override {
        // The line starts with the participant's name, which lets a test pick out what one owner
        // was told.
        lines_->push_back(fmt::format("{} {}: {}", participant.InternalName(), channel, name));
    }
    void ShowTextNotification(const ParticipantObject& participant, std::string_view text) override {
        lines_->push_back(fmt::format("{} text: {}", participant.InternalName(), text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<HeardNotices>("ServiceTestHeardNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>* lines_;
};

// A damaged flyer on a pad of another owner, with waypoints out of it when
// asked; the world entity hears the owners' notices.
struct ServiceWorld : DockTestWorld {
    // Its configurations must outlive the world's components.
    ~ServiceWorld() { ReleaseWorld(); }
    // The base is built before the members, and the maker passed to it hands out the address of
    // the list of heard lines. That list does not exist until the base is done, so no notice may
    // be written before then.
    explicit ServiceWorld(std::vector<PackedCell> exits = {}, int padOwner = 1)
        : DockTestWorld({std::make_shared<Testing::MadeBy>([this] { return std::make_unique<HeardNotices>(heard); })}) {
        std::vector<std::unique_ptr<Object>> padParts;
        padParts.push_back(std::make_unique<ServiceNotes>());
        // Without exits the pad gets no waypoint part at all, instead of an empty one.
        if (!exits.empty()) padParts.push_back(std::make_unique<ExitWaypoints>(exits));
        pad = &Pad(PackedCell(5, 5), padOwner, "pad", std::move(padParts));
        std::vector<std::unique_ptr<Object>> extra;
        extra.push_back(std::make_unique<ServiceNotes>());
        flyer = &Flyer(Above(PackedCell(5, 5), 0), std::move(extra));
        MoverOf(*flyer).MakeReservation(*pad);
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *pad));
        account = static_cast<ResourceAccount*>(parts.back().get());
        owners[0]->BuildParticipantEntity(std::move(parts));
        account->SetCash(1000);
        std::vector<std::unique_ptr<Object>> hostOwnerParts;
        hostOwnerParts.push_back(std::make_unique<ParticipantExperience>());
        // The experience goes to the second owner, who owns the pad by default and is the one a
        // mending reward is paid to.
        experience = static_cast<ParticipantExperience*>(hostOwnerParts.back().get());
        owners[1]->BuildParticipantEntity(std::move(hostOwnerParts));
        DockTestWorld::Hull(*flyer).HitPoints = 50;
        // Set after the pad is built and still seen by its mender, so the settings are read when
        // they are used. Tests rely on this when they add sounds and texts later.
        padMender.OwnerReward = 7;
    }
    std::shared_ptr<ResupplyAtHostAction> Start(bool stay = false) {
        auto action = std::make_shared<ResupplyAtHostAction>(*flyer, *pad, 0, stay);
        flyer->QueueAction(false, action);
        return action;
    }
    HostMender& Mender() { return pad->Get<HostMender>(); }
    std::vector<std::string> heard;
    ResourceAccountConfig accountConfig;
    ResourceAccount* account = nullptr;
    ParticipantExperience* experience = nullptr;
    SimEntity* pad = nullptr;
    SimEntity* flyer = nullptr;
};

TEST(ResupplyMendStep, APausedMenderKeepsAWholeEntityWaitingAndTheRewardGoesAcrossOwnersOnce) {
    ServiceWorld w;
    auto action = w.Start();
    // The first step falls on the first tick: 50 becomes 75 and 10 of the 1000 in cash is spent.
    w.flyer->Tick();
    EXPECT_TRUE(action->MendStarted());
    EXPECT_EQ(DockTestWorld::Hull(*w.flyer).HitPoints, 75);
    EXPECT_EQ(w.account->Cash(), 990);

    // Whole by other means while the only mender is paused: it waits.
    DockTestWorld::Hull(*w.flyer).HitPoints = 100;
    w.Mender().SetPaused(true);
    // A whole entity is not released while its mender is paused. The repair need stays open
    // through all five ticks, and no reward is paid.
    for (int i = 0; i < 5; ++i) w.flyer->Tick();
    EXPECT_EQ(action->Needs(), RepairNeeded);
    EXPECT_EQ(w.experience->Total(), 0);

    w.Mender().SetPaused(false);
    // One tick after the pause ends the service closes. The reward is exactly 7, and each side is
    // told once.
    w.flyer->Tick();
    EXPECT_EQ(action->Needs(), 0);
    EXPECT_EQ(w.experience->Total(), 7);
    EXPECT_EQ(w.flyer->GetOrDefault<ServiceNotes>()->Lines, Names{"serviced"});
    EXPECT_EQ(w.pad->GetOrDefault<ServiceNotes>()->Lines, Names{"host heard"});
}

TEST(ResupplyMendStep, TheOwnerHearsTheStartOnceAtTheFirstAttemptAndTheEndWhenWhole) {
    for (bool broke : {false, true}) {
        SCOPED_TRACE(broke);
        ServiceWorld w;
        w.padMender.StartSound = "MendStart";
        w.padMender.StartText = "Mending";
        w.padMender.DoneSound = "MendDone";
        w.padMender.DoneText = "Mended";
        // Without cash the first step fails, yet the start must still be announced.
        if (broke) w.account->SetCash(0);
        auto action = w.Start();
        const std::string owner = w.owners[0]->InternalName();
        const Names started{owner + " Speech: MendStart", owner + " text: Mending"};
        // What the entity's owner was told (the account's own low-funds
        // notice goes elsewhere).
        auto toOwner = [&] {
            // Reads the collected lines anew at each call. The space after the name keeps an owner
            // whose name merely begins the same way from matching.
            Names lines;
            for (const std::string& line : w.heard)
                if (line.starts_with(owner + " ")) lines.push_back(line);
            return lines;
        };
        // A step that cannot be paid still counts as the start, and only once.
        for (int i = 0; i < 4; ++i) w.flyer->Tick();
        if (broke) {
            EXPECT_EQ(toOwner(), started);
            EXPECT_EQ(DockTestWorld::Hull(*w.flyer).HitPoints, 50);
            // With cash again the mending goes on. The full list compared at the end shows that
            // the start is not announced a second time.
            w.account->SetCash(1000);
        }
        // The limit ends the loop if the mending never finishes, and the assertion after it then
        // reports that.
        for (int i = 0; i < 20 && action->Needs() != 0; ++i) w.flyer->Tick();
        ASSERT_EQ(action->Needs(), 0);
        Names all = started;
        all.push_back(owner + " Speech: MendDone");
        all.push_back(owner + " text: Mended");
        EXPECT_EQ(toOwner(), all);
    }
}

TEST(ResupplyMendStep, NoRewardForMendingOnesOwnEntity) {
    // The pad goes to the flyer's own owner here, and the mending still runs to full strength.
    ServiceWorld w({}, 0);
    auto action = w.Start();
    for (int i = 0; i < 6 && action->Needs() != 0; ++i) w.flyer->Tick();
    EXPECT_EQ(action->Needs(), 0);
    EXPECT_EQ(DockTestWorld::Hull(*w.flyer).HitPoints, 100);
    EXPECT_EQ(w.experience->Total(), 0);
}

TEST(ResupplyFinish, AFlyerLeavingByWaypointsMovesOutInOrderWithoutAClimb) {
    ServiceWorld w({PackedCell(6, 5), PackedCell(7, 7)});
    DockTestWorld::Hull(*w.flyer).HitPoints = 100;
    // With whole hit points and one round missing, the service starts, refills and finishes in a
    // single tick, so the way out can be checked right after it.
    DockTestWorld::Supplies(*w.flyer).Rounds = 3;
    auto action = w.Start();
    w.flyer->Tick();
    EXPECT_EQ(action->Needs(), 0);
    // There is one action for each waypoint, and no climb before or after them.
    EXPECT_EQ(DockTestWorld::Children(*action), (Names{"ScanAndAttackAction", "ScanAndAttackAction"}));
    EXPECT_TRUE(action->ExitCountdown().IsArmed());
    EXPECT_FALSE(MoverOf(*w.flyer).HasReservation());
}

TEST(ResupplyFinish, AFlyerWithQueuedOrdersClimbsAndOneAskedToStayKeepsAYieldableHold) {
    {
        ServiceWorld w({PackedCell(6, 5)});
        DockTestWorld::Hull(*w.flyer).HitPoints = 100;
        DockTestWorld::Supplies(*w.flyer).Rounds = 3;
        auto action = w.Start();
        // An order waiting behind the service takes the place of the waypoints: the pad has one,
        // yet the flyer just climbs away and goes on to its order.
        w.flyer->QueueAction(true, std::make_shared<WaitTicksAction>(10, true));
        w.flyer->Tick();
        EXPECT_EQ(DockTestWorld::Children(*action), Names{"ClimbToCruiseAction"});
        EXPECT_FALSE(MoverOf(*w.flyer).HasReservation());
    }
    {
        ServiceWorld w({PackedCell(6, 5)});
        DockTestWorld::Hull(*w.flyer).HitPoints = 100;
        DockTestWorld::Supplies(*w.flyer).Rounds = 3;
        // Staying also comes before the waypoint. No exit action is queued, and the flyer keeps
        // its hold in a form it may give up to others.
        auto action = w.Start(true);
        w.flyer->Tick();
        EXPECT_TRUE(DockTestWorld::Children(*action).empty());
        EXPECT_EQ(MoverOf(*w.flyer).ReservedHost(), w.pad);
        EXPECT_TRUE(MoverOf(*w.flyer).MayYieldReservation());
    }
}

TEST(ResupplyFinish, AGroundEntityStepsOffTheHostUnlessItStaysOrAnotherServiceIsNext) {
    // What is queued behind the service matters only when it is another service. An ordinary order
    // still makes the truck step off first.
    enum class Next { Nothing, Wait, Service };
    struct Case {
        const char* what;
        std::vector<PackedCell> exits;
        Next next;
        bool stay;
        Names children;
    };
    // The one wait among the children is the step off the host, since this mover carries out its
    // moves as waits. Waypoints replace that step with one action each.
    const Case cases[] = {
        {"nothing queued", {}, Next::Nothing, false, Names{"WaitTicksAction"}},
        {"an order queued", {}, Next::Wait, false, Names{"WaitTicksAction"}},
        {"another service queued", {}, Next::Service, false, Names{}},
        {"asked to stay", {}, Next::Nothing, true, Names{}},
        {"waypoints",
         {PackedCell(6, 5), PackedCell(7, 7)},
         Next::Nothing,
         false,
         Names{"ScanAndAttackAction", "ScanAndAttackAction"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServiceWorld w(c.exits);
        std::vector<std::unique_ptr<Object>> parts;
        // The truck stands on the pad's own cell, so it is served at once and any child it has
        // afterwards belongs to the way out.
        parts.push_back(std::make_unique<Testing::DockTestPlace>(PackedCell(5, 5), w.Above(PackedCell(5, 5), 0)));
        parts.push_back(std::make_unique<Testing::WaitingMover>());
        parts.push_back(std::make_unique<Testing::TestSupplies>());
        SimEntity& truck = w.Add("truck", std::move(parts));
        // One missing round is refilled on the only tick below, which therefore also runs the
        // exit.
        DockTestWorld::Supplies(truck).Rounds = 3;
        auto action = std::make_shared<ResupplyAtHostAction>(truck, *w.pad, -1, c.stay);
        truck.QueueAction(false, action);
        if (c.next == Next::Wait) truck.QueueAction(true, std::make_shared<WaitTicksAction>(10, true));
        if (c.next == Next::Service)
            truck.QueueAction(true, std::make_shared<ResupplyAtHostAction>(truck, *w.pad, -1, false));
        truck.Tick();
        EXPECT_EQ(action->Needs(), 0);
        EXPECT_EQ(DockTestWorld::Children(*action), c.children);
        // The countdown depends on staying alone. It is armed even when another service follows
        // and no exit action is queued.
        EXPECT_EQ(action->ExitCountdown().IsArmed(), !c.stay);
    }
}

} // namespace ServiceStepTests
} // namespace Veltor::Common
