/*
 * Checks which entities an AirMover takes as refill or repair hosts, how its dock targeters
 * present them, what reservations and the forcing modifier change, and how occupied cells follow a
 * flyer near the ground. HostWorld lists "pad" for refilling and "yard" for repair, then adds a
 * depot that is on neither list and a pad of another owner. Tests alter the shared configuration
 * and the refill need after construction and ask the same mover again, so its answers must follow
 * the present values and not ones remembered from setup.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceHostSources.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include "AirTestWorld.h"
#include "../../Orders/AskRule.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace AirHostTests {

using Testing::AirTestWorld;
using Testing::MoverOf;

class TestRefill final : public Object, public RefillHostSource {
public:
    std::set<std::string> Hosts{"pad"};
    // False stands for a full flyer, which has no need of refilling; tests set it to true to
    // create the need.
    bool NotFull = false;
    const std::set<std::string>& RefillHosts() const override { return Hosts; }
    bool AnyElementNotFull() const override { return NotFull; }
    static const TypeInfo& StaticType() {
        // The local static is initialised once, on the first call, so StaticType and Type hand out
        // the same TypeInfo reference for every instance.
        static const TypeInfo& info = TypeInfo::Describe<TestRefill>("AirTestRefill").Interface<RefillHostSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Has no switch for need, unlike TestRefill: whether a repair is due depends on damage, and no
// test here damages the flyer.
class TestRepair final : public Object, public RepairHostSource {
public:
    std::set<std::string> Hosts{"yard"};
    const std::set<std::string>& RepairHosts() const override { return Hosts; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestRepair>("AirTestRepair").Interface<RepairHostSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct HostWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~HostWorld() { ReleaseWorld(); }
    HostWorld() {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<TestRefill>());
        parts.push_back(std::make_unique<TestRepair>());
        flyer = &AddFlyer(config, Above(PackedCell(2, 2), 1280), TurnAngle(0), std::move(parts));
        pad = &Host("pad", 0);
        yard = &Host("yard", 0);
        other = &Host("depot", 0);
        enemyPad = &Host("pad", 1);
    }
    SimEntity& Host(std::string name, int owner) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<LandingReservation>());
        SimEntity& e = Add(std::move(name), std::move(parts));
        // Owner 0 is on the flyer's side and owner 1 is hostile to it. Both pads share a name, so
        // only the owner tells them apart.
        e.SetOwner(owners[static_cast<std::size_t>(owner)]);
        return e;
    }
    AirMover& Mover() { return MoverOf(*flyer); }
    TestRefill& Refill() { return *flyer->GetOrDefault<TestRefill>(); }
    // Members of a derived struct are destroyed before its base, so without the ReleaseWorld call
    // in the destructor the components would outlive this configuration.
    AirMoverConfig config;
    SimEntity *flyer, *pad, *yard, *other, *enemyPad;
};

TEST(AirHosts, ListedFriendlyHostsServeWhenNeededOrForced) {
    HostWorld w;
    AirMover& m = w.Mover();
    struct Case {
        SimEntity* host;
        bool isHost, forced, needed;
    };
    for (const Case c : {Case{w.pad, true, true, false}, Case{w.yard, true, true, false},
                         Case{w.other, false, false, false}, Case{w.enemyPad, false, false, false}}) {
        SCOPED_TRACE(c.host->ToString());
        EXPECT_EQ(m.IsHostFor(*c.host), c.isHost);
        EXPECT_EQ(m.CanServiceAt(*c.host, true), c.forced);
        EXPECT_EQ(m.CanServiceAt(*c.host, false), c.needed);
    }
    // Full and undamaged: nothing to do unless forced.
    EXPECT_FALSE(m.CanRefillAt(*w.pad));
    EXPECT_FALSE(m.CanRepairAt(*w.yard));
    // From here on the pad serves without forcing, as the refill is now needed.
    w.Refill().NotFull = true;
    EXPECT_TRUE(m.CanRefillAt(*w.pad));
    EXPECT_TRUE(m.CanServiceAt(*w.pad, false));
    // Neither need nor force opens a hostile host: the flyer is not full and the call is forced,
    // yet the answer is still no.
    EXPECT_FALSE(m.CanServiceAt(*w.enemyPad, true));
}

TEST(AirHosts, TheDockTargetersOfferHostsWithTheirCursorsAndIssueTheirOrders) {
    HostWorld w;
    AirMover& m = w.Mover();
    const std::vector<std::shared_ptr<CommandTargetRule>> targeters = m.CommandTargeters();
    ASSERT_EQ(targeters.size(), 3u);
    // The list is ordered by falling priority, so the forced targeter sits at index 0 and the
    // plain one at 1.
    CommandTargetRule& dock = *targeters[1];
    CommandTargetRule& forced = *targeters[0];
    EXPECT_EQ(dock.CommandName(), AirMover::DockCommand);
    EXPECT_EQ(forced.CommandName(), AirMover::ForcedDockCommand);
    EXPECT_GT(forced.Priority(), dock.Priority());
    struct Case {
        const char* what;
        SimEntity* host;
        int32_t modifiers;
        bool onlyWhenNeeded;
        const char *dockCursor, *forcedCursor; // null: refused
    };
    for (const Case& c : {
             Case{"a host", w.pad, 0, false, "enter", nullptr},
             Case{"a host, forcing", w.pad, AirMover::ForceModifier, false, "enter", "enter"},
             // Full, so only the forced order would be served.
             Case{"not needed", w.pad, AirMover::ForceModifier, true, "enter-blocked", "enter"},
             Case{"not a host", w.other, AirMover::ForceModifier, false, nullptr, nullptr},
             Case{"hostile", w.enemyPad, AirMover::ForceModifier, false, nullptr, nullptr},
         }) {
        SCOPED_TRACE(c.what);
        // The targeters were fetched before the loop, so they have to notice this change on their
        // next ask.
        w.config.ServiceOnlyWhenNeeded = c.onlyWhenNeeded;
        const CommandTarget target = CommandTarget::Entity(c.host->shared_from_this());
        // Both targeters get the same click. In the "not needed" row the plain one still accepts
        // it and reports a blocked cursor, which is different from refusing, while the forced one
        // shows the normal cursor.
        for (const auto& [targeter, expected] : {std::pair{&dock, c.dockCursor}, std::pair{&forced, c.forcedCursor}}) {
            // A marker value, to show that a targeter which refuses leaves the caller's cursor
            // untouched.
            std::string cursor = "unchanged";
            EXPECT_EQ(Testing::AskRule(*targeter, *w.flyer, target, c.modifiers, cursor), expected != nullptr);
            EXPECT_EQ(cursor, expected == nullptr ? "unchanged" : expected);
        }
    }
    const CommandTarget pad = CommandTarget::Entity(w.pad->shared_from_this());
    std::string cursor;
    // Dock targeters take entities only, so a bare position is refused.
    EXPECT_FALSE(Testing::AskRule(dock, *w.flyer, CommandTarget::Position(w.Above(PackedCell(5, 5), 0)), 0, cursor));
    // The record takes its name from the targeter passed in and its queued flag from the last
    // argument.
    const std::optional<CommandRecord> order = m.IssueCommand(*w.flyer, forced, pad, true);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->Name(), AirMover::ForcedDockCommand);
    EXPECT_TRUE(order->Queued());
}

TEST(AirHosts, TargetingHostsFollowsTheForcingModifierAndReservations) {
    HostWorld w;
    AirMover& m = w.Mover();
    EXPECT_TRUE(m.CanTargetHost(*w.pad, 0));
    // CanTargetHost accepts the pad with no modifier at all, while this variant needs the forcing
    // modifier and also ForceLandOnModifier in the configuration.
    EXPECT_TRUE(m.CanTargetHostWithModifier(*w.pad, AirMover::ForceModifier));
    EXPECT_FALSE(m.CanTargetHostWithModifier(*w.pad, 0));
    w.config.ForceLandOnModifier = false;
    EXPECT_FALSE(m.CanTargetHostWithModifier(*w.pad, AirMover::ForceModifier));

    EXPECT_TRUE(m.CanTargetReservedHostForced(*w.pad));
    // Not needed: only with ServiceOnlyWhenNeeded off.
    EXPECT_TRUE(m.CanTargetReservedHost(*w.pad));
    w.config.ServiceOnlyWhenNeeded = true;
    EXPECT_FALSE(m.CanTargetReservedHost(*w.pad));
    // Held by someone else.
    SimEntity& rival = w.AddFlyer(w.config, w.Above(PackedCell(4, 4), 1280));
    MoverOf(rival).MakeReservation(*w.pad);
    EXPECT_FALSE(m.CanTargetReservedHostForced(*w.pad));
    // The rival does not release the pad here. Marking the reservation as yieldable is enough for
    // a forced order to be allowed to target it again.
    MoverOf(rival).MarkReservationYieldable();
    EXPECT_TRUE(m.CanTargetReservedHostForced(*w.pad));
}

TEST(AirHosts, OccupiedCellsFollowTheEntityOnTheGround) {
    HostWorld w;
    AirMover& m = w.Mover();
    m.SetPosition(*w.flyer, w.Above(PackedCell(2, 2), 0));
    m.AddOccupiedCell(PackedCell(2, 2));
    // Only one cell can be added by hand while another is held. The failed call must leave the
    // list as it was, which the next line checks.
    EXPECT_THROW(m.AddOccupiedCell(PackedCell(3, 3)), InvalidOperationError);
    EXPECT_EQ(m.OccupiedCells(), std::vector<PackedCell>{PackedCell(2, 2)});
    // Height 1 still counts as being on the ground, so moving alone swaps cell (2, 2) for (3, 2),
    // with no call to AddOccupiedCell. At height 2, below, the move to (4, 2) no longer updates
    // the list.
    m.SetPosition(*w.flyer, w.Above(PackedCell(3, 2), 1));
    EXPECT_EQ(m.OccupiedCells(), std::vector<PackedCell>{PackedCell(3, 2)});
    // Above the airborne height the cells stay until cleared.
    m.SetPosition(*w.flyer, w.Above(PackedCell(4, 2), 2));
    EXPECT_EQ(m.OccupiedCells(), std::vector<PackedCell>{PackedCell(3, 2)});
    m.ClearOccupiedCells();
    EXPECT_FALSE(m.HasOccupiedCells());
}

} // namespace AirHostTests
} // namespace Veltor::Common
