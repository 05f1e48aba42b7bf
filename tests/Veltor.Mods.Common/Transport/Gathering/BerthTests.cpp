/*
 * Checks how visitors and hosts find, hold and lose each other, partly with entities that cannot
 * move and partly on ground where they drive. A switch chooses a host by cost and activates it, or
 * a host takes a switch through a reservation. Both ends have to agree on the bond, so the tests
 * read the switch's active host as well as the host's occupancy. The remaining cases follow the
 * ways the bond ends, such as closing, death or a completed visit. Worlds are built inside the
 * tests, so no state carries over between them.
 */
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerApproachAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/EntityCommandTargeter.h"
#include "Veltor.Mods.Common/Transport/Gathering/HostVisitAction.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Movement/GroundWorld.h"
#include "BerthFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace BerthTests {

using namespace Testing;

// A cell is 1024 units wide and its centre lies 512 in, so cell (1, 1) gives the position (1536,
// 1536).
Int3Position CellCentre(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

// A visitor without a mover and hosts placed around it, all of the viewer.
struct StandingWorld : RulesWorld {
    // The base world starts here, so a test can place entities as soon as the scene exists.
    StandingWorld() { Start(); }
    // Builds the visitor from the scene's own switchConfig, so the tests that need other settings
    // change that field before they call this.
    SimEntity* Visitor(int32_t x, int32_t y) { return Unit(viewer, CellCentre(x, y), VisitorParts(switchConfig)); }
    SimEntity* Host(int32_t x, int32_t y, const BerthHostConfig& config) {
        return Unit(viewer, CellCentre(x, y), HostParts(config));
    }
    static HandlerSwitch& SwitchOf(SimEntity* e) { return e->Get<HandlerSwitch>(); }
    static RecordingHost& HostOf(SimEntity* e) { return e->Get<RecordingHost>(); }
    HandlerSwitchConfig switchConfig;
    BerthHostConfig dock = DockConfig();
};

// The cost here is the squared distance in cells plus a charge for occupancy. The host three cells
// away costs 3 * 3 = 9 and the one four cells away 4 * 4 = 16, while the one on the visitor's own
// cell costs 0 for distance and 12 for its single occupant. Distance alone would pick the own
// cell; the charge lets the 9 win.
TEST(HandlerSwitch, WithoutAMoverTheCheapestHostIsTheFirstOfLowestDistanceAndOccupancyCost) {
    StandingWorld w;
    SimEntity* visitor = w.Visitor(1, 1);
    SimEntity* onOwnCell = w.Host(1, 1, w.dock); // occupancy 1: cost 12
    SimEntity* threeAway = w.Host(4, 1, w.dock); // cost 9
    SimEntity* fourAway = w.Host(1, 5, w.dock);  // cost 16
    SimEntity* other = w.Visitor(6, 6);
    // One of three places is taken, so this host stays a candidate and loses on cost, not for
    // being full.
    ASSERT_TRUE(w.HostOf(onOwnCell).TryEnter(*onOwnCell, w.SwitchOf(other)));

    HandlerSwitch& handlerSwitch = w.SwitchOf(visitor);
    HostChoice choice = handlerSwitch.ChooseHost(nullptr, BerthKindSet(), false, false);
    ASSERT_TRUE(choice.Found);
    EXPECT_EQ(choice.HostEntity, threeAway);
    // Leaving out the host that costs 9 leaves 12 against 16, so the occupied host wins.
    choice = handlerSwitch.ChooseHost(&w.HostOf(threeAway), BerthKindSet(), false, false);
    EXPECT_EQ(choice.HostEntity, onOwnCell);
    // The dearer candidate comes first in the list, so the result cannot come from list order.
    choice = handlerSwitch.PickBestHost({{fourAway, &w.HostOf(fourAway)}, {onOwnCell, &w.HostOf(onOwnCell)}});
    EXPECT_EQ(choice.HostEntity, onOwnCell);

    // Equal costs keep the first candidate.
    SimEntity* a = w.Host(3, 1, w.dock);
    SimEntity* b = w.Host(1, 3, w.dock);
    // Both hosts are empty and two cells away, so both cost 4. Asking in both orders shows that a
    // later candidate must be strictly cheaper to replace an earlier one.
    EXPECT_EQ(handlerSwitch.PickBestHost({{b, &w.HostOf(b)}, {a, &w.HostOf(a)}}).HostEntity, b);
    EXPECT_EQ(handlerSwitch.PickBestHost({{a, &w.HostOf(a)}, {b, &w.HostOf(b)}}).HostEntity, a);
    // An empty list is a permitted question; it answers with Found false.
    EXPECT_FALSE(handlerSwitch.PickBestHost({}).Found);
}

// The repair host is one cell away and the dock much farther, so a choice by distance alone would
// fail here. The empty kind set passed in adds no limit of its own; the kinds of the visitor's
// client are what rule the repair host out.
TEST(HandlerSwitch, HostsOfOtherKindsOrDisabledClientsAreNoCandidates) {
    StandingWorld w;
    SimEntity* visitor = w.Visitor(1, 1);
    BerthHostConfig repairs = DockConfig();
    repairs.HostKinds = BerthKindSet{"Repair"};
    SimEntity* repairHost = w.Host(2, 1, repairs);
    SimEntity* dockHost = w.Host(5, 5, w.dock);
    HandlerSwitch& handlerSwitch = w.SwitchOf(visitor);
    EXPECT_EQ(handlerSwitch.ChooseHost(nullptr, BerthKindSet(), false, false).HostEntity, dockHost);
    EXPECT_FALSE(handlerSwitch.ChooseHostOnEntity(*repairHost, BerthKindSet(), false, false).Found);
    EXPECT_TRUE(handlerSwitch.AnyHostOnEntityUsable(*dockHost, false));
    EXPECT_FALSE(handlerSwitch.AnyHostOnEntityUsable(*repairHost, false));
    // The client's one kind is "Dock", so it drops out of the list for "Repair" and is the single
    // entry for "Dock".
    EXPECT_TRUE(handlerSwitch.ClientsFor(BerthKindSet{"Repair"}, false).empty());
    EXPECT_EQ(handlerSwitch.ClientsFor(BerthKindSet{"Dock"}, false).size(), 1u);
}

// Takes one switch through an activation, a repeat and a refusal. The repeat must be a plain
// success: treated as a new entry, it would raise the occupancy to 2 or make the switch leave its
// host and enter again.
TEST(HandlerSwitch, ActivatingTheActiveHostCallsNothingAndARefusingHostLeavesTheSwitchIdle) {
    StandingWorld w;
    SimEntity* visitor = w.Visitor(1, 1);
    SimEntity* first = w.Host(2, 2, w.dock);
    BerthHostConfig full = DockConfig(0);
    SimEntity* refusing = w.Host(3, 3, full);
    HandlerSwitch& handlerSwitch = w.SwitchOf(visitor);

    ASSERT_TRUE(handlerSwitch.Activate(*first, w.HostOf(first)));
    EXPECT_EQ(handlerSwitch.ActiveHostEntity(), first);
    EXPECT_EQ(w.HostOf(first).Occupancy(), 1);
    EXPECT_TRUE(handlerSwitch.Activate(*first, w.HostOf(first)));
    EXPECT_EQ(w.HostOf(first).Occupancy(), 1);
    EXPECT_TRUE(w.HostOf(first).left.empty());

    // A refusal does not fall back to the old host. The switch has given that one up, so it ends
    // with no host at all and the first host's occupancy returns to 0.
    EXPECT_FALSE(handlerSwitch.Activate(*refusing, w.HostOf(refusing)));
    EXPECT_EQ(handlerSwitch.ActiveHost(), nullptr);
    EXPECT_EQ(handlerSwitch.ActiveHostEntity(), nullptr);
    ASSERT_EQ(w.HostOf(first).left.size(), 1u);
    EXPECT_EQ(w.HostOf(first).Occupancy(), 0);
    EXPECT_EQ(handlerSwitch.GetCurrent(), nullptr);
    // A null host is refused even on an entity whose host was accepted before.
    EXPECT_FALSE(handlerSwitch.Activate(*first, nullptr));
}

// Fills a host of capacity 3 while a fourth visitor stands by, then closes it. The order of
// release is part of what is checked: visitors are let go in the order in which they reserved.
TEST(BerthHost, CapacityBoundsReservationsAndReleaseAllGoesInReservationOrder) {
    StandingWorld w;
    SimEntity* hostEntity = w.Host(4, 4, w.dock);
    RecordingHost& host = w.HostOf(hostEntity);
    std::vector<SimEntity*> visitors;
    for (int32_t i = 0; i < 4; ++i) visitors.push_back(w.Visitor(1 + i, 1));
    for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(host.Reserve(*hostEntity, w.SwitchOf(visitors[i]))) << i;
    // A second reservation by a holder returns false but takes nothing away; the next loop still
    // finds the three switches bound to this host.
    EXPECT_FALSE(host.Reserve(*hostEntity, w.SwitchOf(visitors[0])));
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(w.SwitchOf(visitors[i]).ActiveHost(), &host) << i;

    SimEntity* fourth = visitors[3];
    const TestClient& client = fourth->Get<TestClient>();
    EXPECT_FALSE(host.Reserve(*hostEntity, w.SwitchOf(fourth)));
    // Without the queued flag a full host refuses a newcomer, and with it fullness does not count.
    // A visitor that already holds a place is accepted without the flag, as it needs no new one.
    EXPECT_FALSE(host.CanReserve(*fourth, client, false));
    EXPECT_TRUE(host.CanReserve(*fourth, client, true));
    EXPECT_TRUE(host.CanReserve(*visitors[1], visitors[1]->Get<TestClient>(), false));
    EXPECT_EQ(host.Occupancy(), 3);

    // Unreserving a switch that holds nothing touches nothing.
    host.Unreserve(w.SwitchOf(fourth));
    EXPECT_EQ(host.Occupancy(), 3);
    EXPECT_TRUE(host.left.empty());

    // Close bars newcomers and also empties the host, unlike the start of a sale, which leaves
    // present visitors where they are.
    host.Close();
    EXPECT_TRUE(host.IsClosing());
    EXPECT_FALSE(host.IsAvailable());
    ASSERT_EQ(host.released.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(host.released[i], &w.SwitchOf(visitors[i])) << i;
        EXPECT_EQ(w.SwitchOf(visitors[i]).ActiveHost(), nullptr) << i;
    }
    EXPECT_EQ(host.Occupancy(), 0);
}

// The notices go through the entity's listeners and not straight to the host, so the test also
// fails if the host cannot be found under one of these interfaces. The start of a sale differs
// from the rest: the host closes to newcomers but keeps its two visitors until the sale is done.
TEST(BerthHost, ASaleClosesTheHostAndTheSoldOrReplacedOrKilledHostReleasesEveryone) {
    enum class Notice { SaleBegins, Sold, Replaced, Killed };
    struct Case {
        Notice notice;
        bool released;
    };
    const Case cases[] = {
        {Notice::SaleBegins, false}, {Notice::Sold, true}, {Notice::Replaced, true}, {Notice::Killed, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.notice));
        // A notice leaves the host closed or emptied, so the next case needs a fresh world.
        StandingWorld w;
        SimEntity* hostEntity = w.Host(4, 4, w.dock);
        RecordingHost& host = w.HostOf(hostEntity);
        std::vector<SimEntity*> visitors{w.Visitor(1, 1), w.Visitor(2, 1)};
        for (SimEntity* visitor : visitors) ASSERT_TRUE(host.Reserve(*hostEntity, w.SwitchOf(visitor)));
        switch (c.notice) {
        case Notice::SaleBegins:
            for (SaleListener& l : hostEntity->All<SaleListener>()) l.BeingSold(*hostEntity);
            break;
        case Notice::Sold:
            for (SaleListener& l : hostEntity->All<SaleListener>()) l.Sold(*hostEntity);
            break;
        case Notice::Replaced:
            for (ReplacementListener& l : hostEntity->All<ReplacementListener>()) l.BeforeReplaced(*hostEntity);
            break;
        case Notice::Killed:
            for (KilledListener& l : hostEntity->All<KilledListener>()) l.Killed(*hostEntity, nullptr);
            break;
        }
        EXPECT_EQ(host.Occupancy(), c.released ? 0 : 2);
        if (c.released) {
            ASSERT_EQ(host.released.size(), 2u);
            EXPECT_EQ(host.released[0], &w.SwitchOf(visitors[0]));
            EXPECT_EQ(host.released[1], &w.SwitchOf(visitors[1]));
        } else {
            EXPECT_TRUE(host.released.empty());
            EXPECT_TRUE(host.IsClosing());
            EXPECT_FALSE(host.IsAvailable()) << "a host being sold takes nobody new";
            EXPECT_EQ(w.SwitchOf(visitors[0]).ActiveHost(), &host);
        }
    }
}

// The flag "open" is never granted, so the host stays disabled. The queued flag, which gets a
// visitor past a full host, does not get it past a disabled one.
TEST(BerthHost, ADisabledHostRefusesEvenQueuedReservations) {
    StandingWorld w;
    BerthHostConfig gated = DockConfig();
    gated.Condition = std::make_shared<const FlagExpression>("open");
    SimEntity* hostEntity = w.Host(4, 4, gated);
    SimEntity* visitor = w.Visitor(1, 1);
    EXPECT_FALSE(w.HostOf(hostEntity).CanReserve(*visitor, visitor->Get<TestClient>(), true));
    EXPECT_FALSE(w.SwitchOf(visitor).ChooseHost(nullptr, BerthKindSet(), false, true).Found);
}

// One rule object answers a series of questions. Its name and its queued state follow the latest
// CanTarget call, so that call has to come before they are read.
TEST(EntityCommandTargeter, ForceCarriesTheSecondNameAndAFullHostShowsTheBlockedCursor) {
    StandingWorld w;
    w.switchConfig.TargetCursor = "enter";
    w.switchConfig.BlockedTargetCursor = "enter-blocked";
    SimEntity* visitor = w.Visitor(1, 1);
    BerthHostConfig single = DockConfig(1);
    SimEntity* hostEntity = w.Host(3, 3, single);
    SimEntity* plain = w.Unit(w.viewer, CellCentre(5, 5));
    HandlerSwitch& handlerSwitch = w.SwitchOf(visitor);

    std::vector<std::shared_ptr<CommandTargetRule>> rules;
    for (const std::shared_ptr<CommandTargetRule>& rule : handlerSwitch.GetTargetRules(*visitor)) rules.push_back(rule);
    ASSERT_EQ(rules.size(), 1u);
    CommandTargetRule& rule = *rules[0];
    EXPECT_EQ(rule.Priority(), 6);

    struct Case {
        int32_t modifiers;
        bool fill;
        std::string_view name;
        std::string cursor;
        bool queued;
    };
    // Modifier 4 switches to the forced name and modifier 2 marks the command as queued. The last
    // two rows differ in that modifier alone: at a full host the plain command shows the blocked
    // cursor, while the queued one keeps the normal cursor, because it can wait for a place.
    const Case cases[] = {
        {0, false, CommandNames::Berth, "enter", false},
        {4, false, CommandNames::ForceBerth, "enter", false},
        {0, true, CommandNames::Berth, "enter-blocked", false},
        {2, true, CommandNames::Berth, "enter", true},
    };
    SimEntity* filler = w.Visitor(6, 6);
    for (const Case& c : cases) {
        // Fills the single place. The filler stays for the following rows, so rows with an empty
        // host have to come first; entering again in the last row changes nothing the test relies
        // on, hence the unread result.
        if (c.fill) w.HostOf(hostEntity).TryEnter(*hostEntity, w.SwitchOf(filler));
        int32_t modifiers = c.modifiers;
        std::string pointer;
        ASSERT_TRUE(rule.CanTarget(*visitor, CommandTarget::Entity(hostEntity->shared_from_this()), modifiers, pointer))
            << c.modifiers;
        EXPECT_EQ(rule.CommandName(), c.name) << c.modifiers;
        EXPECT_EQ(pointer, c.cursor) << c.modifiers;
        EXPECT_EQ(rule.IsQueued(), c.queued) << c.modifiers;
    }
    int32_t modifiers = 0;
    std::string pointer;
    EXPECT_FALSE(rule.CanTarget(*visitor, CommandTarget::Entity(plain->shared_from_this()), modifiers, pointer));
    // The position lies on the host's own cell, which shows that the rule wants the entity as
    // target and does not look up what stands there.
    EXPECT_FALSE(rule.CanTarget(*visitor, CommandTarget::Position(CellCentre(3, 3)), modifiers, pointer));
}

TEST(HandlerSwitch, BerthCommandsQueueTheBerthActionOnlyAtAnEntity) {
    StandingWorld w;
    SimEntity* visitor = w.Visitor(1, 1);
    SimEntity* hostEntity = w.Host(3, 3, w.dock);
    HandlerSwitch& handlerSwitch = w.SwitchOf(visitor);
    // Aimed at the ground of the host's cell, the command must queue nothing, although a host
    // stands there.
    handlerSwitch.OnCommand(
        *visitor, CommandRecord::CreateWithTarget(std::string(CommandNames::Berth), visitor->shared_from_this(),
                                                  CommandTarget::Position(CellCentre(3, 3)), false));
    EXPECT_EQ(visitor->CurrentAction(), nullptr);

    const CommandRecord command =
        CommandRecord::CreateWithTarget(std::string(CommandNames::ForceBerth), visitor->shared_from_this(),
                                        CommandTarget::Entity(hostEntity->shared_from_this()), false);
    EXPECT_EQ(handlerSwitch.GetCommandFeedback(*visitor, command), w.switchConfig.CommandFeedback);
    handlerSwitch.OnCommand(*visitor, command);
    auto* action = dynamic_cast<HandlerApproachAction*>(visitor->CurrentAction().get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Host(), hostEntity);

    // Same target as before, so the missing feedback comes from the command's name alone.
    const CommandRecord other = CommandRecord::CreateWithTarget(
        "Move", visitor->shared_from_this(), CommandTarget::Entity(hostEntity->shared_from_this()), false);
    EXPECT_FALSE(handlerSwitch.GetCommandFeedback(*visitor, other));
}

// A ground visitor berths at a host, is served until its client lets it
// go, and leaves: the host is free again.
TEST(HostVisitAction, AVisitorIsServedAtTheBerthUntilItsClientsLetItGo) {
    GroundWorld w;
    HandlerSwitchConfig switchConfig;
    BerthHostConfig dock = DockConfig();
    // One cell of 1024 units in x, so the berth of the host on (4, 4) is the cell (5, 4).
    dock.BerthOffset = Int3Offset(1024, 0, 0);
    SimEntity* hostEntity = w.Unit(w.viewer, PackedCell(4, 4), HostParts(dock));
    SimEntity* visitor = w.Unit(w.viewer, PackedCell(1, 1), VisitorParts(switchConfig));
    TestClient& client = visitor->Get<TestClient>();
    // The client refuses to leave three times and agrees on the fourth ask, which is why waited is
    // expected to be 4.
    client.staysFor = 3;
    RecordingHost& host = hostEntity->Get<RecordingHost>();

    visitor->Get<HandlerSwitch>().OnCommand(
        *visitor, CommandRecord::CreateWithTarget(std::string(CommandNames::Berth), visitor->shared_from_this(),
                                                  CommandTarget::Entity(hostEntity->shared_from_this()), false));
    bool sawServed = false;
    // Stops with the tick in which the visit ends, so the checks below see the state right after
    // it. The bound of 200 keeps a visit that never ends from hanging the test.
    for (int32_t i = 0; i < 200 && client.ended == 0; ++i) {
        w.Tick();
        if (host.ServedEntity() == visitor) {
            sawServed = true;
            // Checked in each tick in which the host serves the visitor, so being served before
            // arrival would fail.
            EXPECT_EQ(visitor->Location(), PackedCell(5, 4));
        }
    }
    EXPECT_TRUE(sawServed);
    EXPECT_EQ(client.started, 1);
    EXPECT_EQ(client.ended, 1);
    EXPECT_EQ(client.waited, 4);
    EXPECT_EQ(host.Occupancy(), 0);
    EXPECT_EQ(host.ServedEntity(), nullptr);
    EXPECT_EQ(visitor->Get<HandlerSwitch>().GetCurrent(), nullptr);
}

// The near host is two cells away and the far one five, so with both empty the shorter path wins.
// The capacity stays 3, so two occupants leave the near host a free place: it loses the second
// choice on cost and is not simply refused.
TEST(HandlerSwitch, WithAMoverThePathCostWithOccupancyChoosesTheHost) {
    GroundWorld w;
    HandlerSwitchConfig switchConfig;
    // Large enough for two occupants to outweigh the three further cells to the far host.
    switchConfig.OccupancyWeight = 1000;
    BerthHostConfig dock = DockConfig();
    SimEntity* near = w.Unit(w.viewer, PackedCell(3, 1), HostParts(dock));
    SimEntity* far = w.Unit(w.viewer, PackedCell(6, 1), HostParts(dock));
    SimEntity* visitor = w.Unit(w.viewer, PackedCell(1, 1), VisitorParts(switchConfig));
    HandlerSwitch& handlerSwitch = visitor->Get<HandlerSwitch>();
    EXPECT_EQ(handlerSwitch.ChooseHost(nullptr, BerthKindSet(), false, false).HostEntity, near);

    // Two visitors at the near host outweigh its shorter way.
    SimEntity* a = w.Unit(w.viewer, PackedCell(1, 5), VisitorParts(switchConfig));
    SimEntity* b = w.Unit(w.viewer, PackedCell(2, 5), VisitorParts(switchConfig));
    near->Get<RecordingHost>().TryEnter(*near, a->Get<HandlerSwitch>());
    near->Get<RecordingHost>().TryEnter(*near, b->Get<HandlerSwitch>());
    EXPECT_EQ(handlerSwitch.ChooseHost(nullptr, BerthKindSet(), false, false).HostEntity, far);
}

// The flag "loaded" decides whether the plain command is offered, while modifier 4 forces it
// through regardless. The rule is fetched once, before the flag is granted, so it must look at the
// condition on each question and not remember an early answer.
TEST(HandlerSwitch, AnUnmetServiceConditionLeavesOnlyTheForcedCommand) {
    StandingWorld w;
    w.switchConfig.ServiceCondition = std::make_shared<const FlagExpression>("loaded");
    SimEntity* visitor = w.Visitor(1, 1);
    SimEntity* hostEntity = w.Host(3, 3, w.dock);
    HandlerSwitch& handlerSwitch = w.SwitchOf(visitor);
    std::shared_ptr<CommandTargetRule> rule;
    // Keeps the last rule of the range; the switch offers a single one.
    for (const std::shared_ptr<CommandTargetRule>& r : handlerSwitch.GetTargetRules(*visitor)) rule = r;
    auto accepts = [&](int32_t modifiers) {
        std::string pointer;
        return rule->CanTarget(*visitor, CommandTarget::Entity(hostEntity->shared_from_this()), modifiers, pointer);
    };
    EXPECT_FALSE(handlerSwitch.ServiceConditionMet());
    EXPECT_FALSE(accepts(0));
    EXPECT_TRUE(accepts(4));
    // The token names this one grant and is what takes the flag away again.
    const int32_t token = visitor->GrantFlag("loaded");
    EXPECT_TRUE(handlerSwitch.ServiceConditionMet());
    EXPECT_TRUE(accepts(0));
    visitor->RevokeFlag(token);
    EXPECT_FALSE(handlerSwitch.ServiceConditionMet());
}

// MoveIntoPosition returns false when nothing is left to do, and then neither arms the countdown
// nor gives the parent a child. The visitor already stands on the berth cell, (3, 3) plus one cell
// in x, so its facing alone decides between the two halves.
TEST(BerthHost, AVisitorAtTheBerthWithTheBerthFacingNeedsNoMove) {
    GroundWorld w;
    HandlerSwitchConfig switchConfig;
    BerthHostConfig dock = DockConfig();
    dock.BerthOffset = Int3Offset(1024, 0, 0);
    dock.BerthFacing = TurnAngle(256);
    SimEntity* hostEntity = w.Unit(w.viewer, PackedCell(3, 3), HostParts(dock));
    SimEntity* visitor = w.Unit(w.viewer, PackedCell(4, 3), VisitorParts(switchConfig));
    RecordingHost& host = hostEntity->Get<RecordingHost>();
    // Serves as the holder of any child action. It is never queued on an entity, so nothing runs
    // and the child can be inspected as it was made.
    auto parent = std::make_shared<WaitTicksAction>(1, true);
    RepeatCountdown countdown(w.World(), GroundMover::Of(*visitor));
    GroundWorld::MoverOf(visitor).SetFacing(TurnAngle(256));
    EXPECT_FALSE(host.MoveIntoPosition(*parent, *hostEntity, *visitor, countdown));
    EXPECT_FALSE(countdown.IsArmed());
    EXPECT_EQ(parent->ChildAction(), nullptr);

    // Off the berth facing of 256, the same cell no longer suffices: the call returns true and has
    // queued a child and armed the countdown.
    GroundWorld::MoverOf(visitor).SetFacing(TurnAngle(0));
    EXPECT_TRUE(host.MoveIntoPosition(*parent, *hostEntity, *visitor, countdown));
    EXPECT_TRUE(countdown.IsArmed());
    EXPECT_NE(parent->ChildAction(), nullptr);
}

// The change of owner must pass to the served visitor without breaking the bond: the switch keeps
// its host and the occupancy stays 1.
TEST(BerthHost, AServedVisitorFollowsItsHostToANewOwner) {
    StandingWorld w;
    SimEntity* visitor = w.Visitor(1, 1);
    SimEntity* hostEntity = w.Host(3, 3, w.dock);
    RecordingHost& host = w.HostOf(hostEntity);
    HandlerSwitch& handlerSwitch = w.SwitchOf(visitor);
    ASSERT_TRUE(host.Reserve(*hostEntity, handlerSwitch));
    // Comes after Reserve, so the visitor is served while it holds a place.
    host.SetServed(*hostEntity, *visitor, handlerSwitch);
    hostEntity->ChangeOwner(w.ally);
    EXPECT_EQ(visitor->Owner(), w.ally);
    EXPECT_EQ(handlerSwitch.ActiveHost(), &host);
    EXPECT_EQ(host.Occupancy(), 1);

    // Killed, the host lets every visitor go.
    host.Killed(*hostEntity, nullptr);
    EXPECT_EQ(host.Occupancy(), 0);
    EXPECT_EQ(handlerSwitch.ActiveHost(), nullptr);
    EXPECT_EQ(host.ServedEntity(), nullptr);
}

// Runs once with a visitor that merely holds a place and once with one being served, because the
// host keeps the served switch apart from its reservations and has to forget both.
TEST(BerthHost, AVisitorThatGoesLeavesNoReservationBehind) {
    for (const bool served : {false, true}) {
        SCOPED_TRACE(served);
        StandingWorld w;
        SimEntity* hostEntity = w.Host(4, 4, w.dock);
        RecordingHost& host = w.HostOf(hostEntity);
        SimEntity* gone = w.Visitor(1, 1);
        SimEntity* stays = w.Visitor(2, 1);
        // Taken while the visitor still exists, so the host can be asked about that switch
        // afterwards.
        const HandlerSwitch* goneSwitch = &w.SwitchOf(gone);
        ASSERT_TRUE(host.Reserve(*hostEntity, w.SwitchOf(gone)));
        ASSERT_TRUE(host.Reserve(*hostEntity, w.SwitchOf(stays)));
        if (served) host.SetServed(*hostEntity, *gone, w.SwitchOf(gone));
        gone->Destroy();
        gone->FinishDestroy();
        EXPECT_FALSE(host.HasReserved(*goneSwitch));
        EXPECT_EQ(host.ServedSwitch(), nullptr);
        // Closing later lets only the one still there go.
        host.Close();
        // The switch that went is absent from the list altogether, so neither its destruction nor
        // the later Close ran the release step for it.
        EXPECT_EQ(host.released, (std::vector<HandlerSwitch*>{&w.SwitchOf(stays)}));
    }
}

} // namespace BerthTests
} // namespace Veltor::Common
