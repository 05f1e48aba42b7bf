/*
 * Tests small rules behind attack and movement decisions one at a time, with fakes in place of
 * their surroundings. TestLink and TestReservations decide which cells count as goals for the cell
 * cost and the destination choice. MoveLog catches the move that an attack candidate leads to, and
 * CountingSteps makes the protected retry step visible. Several tests change their fakes as they
 * go, so the order of their steps matters and later expectations build on earlier changes.
 */
#include "Veltor.Mods.Common/Combat/Attacks/CapturedDataTargets.h"
#include "Veltor.Mods.Common/Combat/Attacks/MultiParameterSteps.h"
#include "Veltor.Mods.Common/Combat/Weapons/NamedSlotEntry.h"
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundDestination.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

#include "../AttackWorld.h"
#include "../../Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace Veltor::Common {
namespace ActionPredicatesTests {

using namespace Testing;

// Accepts the cells of the set (every cell when empty) and holds an object
// at the position, if any.
class TestLink final : public WorldBoundLink {
public:
    // Cells are stored by their packed bits, so the sets need only integers and no ordering of
    // PackedCell. An empty set means no restriction, not that nothing is accepted.
    bool AcceptsCell(PackedCell cell) const override { return Accepted.empty() || Accepted.contains(cell.Bits()); }
    std::optional<Int3Position> HeldPosition() const override { return Held; }
    std::set<int32_t> Accepted;
    std::optional<Int3Position> Held;
};

// The asking entity is ignored, so a taken cell is taken for everyone.
class TestReservations final : public CellReservations {
public:
    bool IsFreeFor(PackedCell cell, const SimEntity&) const override { return !Taken.contains(cell.Bits()); }
    std::set<int32_t> Taken;
};

TEST(WorldBoundCellCost, CellsCostByTheirAngleBetweenTheLinkAndTheEntity) {
    RulesWorld w;
    w.Start();
    const GridMap& map = *w.World().Map();
    TestLink link;
    // Builds a fresh cost for each call. The search is centred on (3, 3), with the link at (1, 3)
    // and the entity at (5, 3), so row 3 is the line through both. Only the cell, the weight, the
    // link position and the radius vary.
    auto costOf = [&](PackedCell cell, int32_t weight, bool withLink = true, int32_t radius = 3) {
        WorldBoundCellCost cost{&link,
                                &map,
                                PackedCell(3, 3),
                                int64_t{radius} * radius,
                                withLink ? std::optional<Int3Position>(map.CellCentre(PackedCell(1, 3))) : std::nullopt,
                                map.CellCentre(PackedCell(5, 3)),
                                weight};
        return cost(cell);
    };
    constexpr int32_t Blocked = std::numeric_limits<int32_t>::max();
    struct Case {
        PackedCell cell;
        int32_t weight;
        int32_t cost;
    };
    // The angle is the one at the cell between the directions to the link and to the entity. At
    // (3, 3) they point opposite ways, which costs nothing; at (6, 3) and (0, 3) they point the
    // same way, which costs the full weight. At (1, 3) the direction to the link has no length, so
    // there is no angle and the cost is 0.
    const std::vector<Case> cases = {
        {PackedCell(3, 3), 2, 0},                                 // on the segment
        {PackedCell(6, 3), 2, 2},                                 // beyond the entity
        {PackedCell(0, 3), 2, 2},                                 // beyond the link
        {PackedCell(3, 6), 2, 1},                                 // to the side: a right angle costs half
        {PackedCell(6, 3), 1, 0},                                 // weight 1: every term truncates to 0
        {PackedCell(0, 3), 1, 0},       {PackedCell(3, 3), 0, 0}, // no weight
        {PackedCell(6, 3), 1000, 1000}, {PackedCell(3, 3), 1000, 0}, {PackedCell(1, 3), 1000, 0}, // at the link itself
        {PackedCell(6, 4), 2, Blocked}, // 3^2 + 1^2 beyond the squared radius
    };
    for (const Case& c : cases)
        EXPECT_EQ(costOf(c.cell, c.weight), c.cost) << c.cell.ToString() << " weight " << c.weight;
    // The limit is compared in squares: (6, 3) is 3 cells from the centre, and 9 does not exceed
    // 9, while (6, 4) gives 9 + 1 = 10 and is blocked.
    EXPECT_EQ(costOf(PackedCell(6, 3), 2, true, 3), 2); // exactly on the radius: not blocked
    EXPECT_EQ(costOf(PackedCell(6, 3), 2, false), 0);   // no link position
    // The cost holds a pointer to the link, so narrowing the set here changes the next call. A
    // refused cell is not Blocked: it stays passable without extra cost.
    link.Accepted = {PackedCell(3, 3).Bits()};
    EXPECT_EQ(costOf(PackedCell(6, 3), 2), 0); // a cell the link refuses
}

TEST(WorldBoundDestination, TheChoiceKeepsAGoodDestinationOrSearchesNearTheCentre) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    TestLink link;
    TestReservations reservations;
    // The destination works on the two fakes themselves, so each later change to them shows in the
    // next Choose. They are declared first and therefore outlive it.
    WorldBoundDestination destination(link, reservations, WorldBoundSettings{2, 1, 0});

    // The own cell is a goal: it is kept.
    EXPECT_EQ(destination.Choose(*unit, mover), PackedCell(1, 1));

    // Only cells around (5, 5) are goals; without a link position or a
    // stored centre there is nowhere to search.
    link.Accepted = {PackedCell(5, 4).Bits(), PackedCell(6, 6).Bits()};
    EXPECT_EQ(destination.Choose(*unit, mover), std::nullopt);
    link.Held = w.Map().CellCentre(PackedCell(5, 5));
    // (5, 4) beats (6, 6) by either measure: its squared distance is 1 against 2 from the centre
    // (5, 5), and 25 against 50 from the unit at (1, 1).
    EXPECT_EQ(destination.Choose(*unit, mover), PackedCell(5, 4));
    reservations.Taken = {PackedCell(5, 4).Bits()};
    EXPECT_EQ(destination.Choose(*unit, mover), PackedCell(6, 6));

    // A stored centre with its own radius: (6, 6) is too far from (4, 4).
    destination.SetStoredCentre(PackedCell(4, 4));
    // (5, 4) borders the new centre but is still reserved, so it cannot step in for (6, 6), which
    // lies two columns and two rows away. The link's held position does not help while a stored
    // centre is set.
    EXPECT_EQ(destination.Choose(*unit, mover), std::nullopt);

    // A remembered goal is kept; one that stopped being a goal is forgotten.
    destination.SetStoredCentre(std::nullopt);
    destination.SetRememberedDestination(PackedCell(6, 6));
    EXPECT_EQ(destination.Choose(*unit, mover), PackedCell(6, 6));
    EXPECT_EQ(destination.RememberedDestination(), PackedCell(6, 6));
    // Now both accepted cells are reserved, and the unit's own cell is no longer accepted by the
    // link, so no goal remains. Choose has to clear the memory as well, not merely return nothing.
    reservations.Taken.insert(PackedCell(6, 6).Bits());
    EXPECT_EQ(destination.Choose(*unit, mover), std::nullopt);
    EXPECT_EQ(destination.RememberedDestination(), std::nullopt);
}

// Keeps the arguments of the last MoveWithinRange call and answers with a real action. The other
// two moves return null, so a request sent through one of them would fail the test's check for a
// non-null action.
class MoveLog final : public Object, public EntityMover {
public:
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget& target, WorldLength minRange,
                                                  WorldLength maxRange, std::optional<Int3Position>,
                                                  std::optional<ArgbColor> colour) override {
        Target = target;
        Band = {minRange.Length, maxRange.Length};
        Colour = colour;
        return std::make_shared<EndlessWaitAction>();
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MoveLog>("PredicateMoveLog").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    CommandTarget Target;
    std::pair<int32_t, int32_t> Band;
    std::optional<ArgbColor> Colour;
};

TEST(CapturedDataTargets, CandidatesAreHostileLiveEntitiesTheAttackCanTarget) {
    RulesWorld w;
    auto attack = std::make_shared<FireAtConfig>();
    auto weapon = HittingWeapon(3);
    // Set on the weapon before MountOf resolves it. The planes qualify because their extra Kinds
    // adds "Air" to the "Ground" that AddArmedKind gives.
    weapon->validTargets = TargetTypeSet{"Air"};
    AddArmedKind(w, "hunter", Int3Position(1536, 1536, 0),
                 {MountOf(weapon), attack, Made([] { return std::make_unique<MoveLog>(); })});
    AddArmedKind(w, "tank", Int3Position(3584, 1536, 0), {});
    AddArmedKind(w, "plane", Int3Position(3584, 2560, 0),
                 {Made([] { return std::make_unique<Kinds>(TargetTypeSet{"Air"}); })});
    w.Start();
    SimEntity* hunter = w.Described("hunter", w.viewer);
    SimEntity* enemy = w.Described("plane", w.enemy);
    SimEntity* ally = w.Described("plane", w.ally);
    // Each of the next planes differs from the accepted enemy in one respect, so a refusal can be
    // put down to that: not visible, no hit points left though still in the world, or removed from
    // the world.
    SimEntity* hidden = w.Described("plane", w.enemy);
    hidden->Get<Spot>().visible = false;
    SimEntity* dead = w.Described("plane", w.enemy);
    dead->Get<RecordingHealth>().HitPoints = 0;
    SimEntity* gone = w.Described("plane", w.enemy);
    w.World().RemoveEntity(*gone);
    SimEntity* tank = w.Described("tank", w.enemy); // the weapon hits only planes

    const CapturedDataTargets targets(*hunter, hunter->Get<FireAtComponent>());
    EXPECT_FALSE(targets.IsCandidate(*hunter));
    EXPECT_TRUE(targets.IsCandidate(*enemy));
    EXPECT_FALSE(targets.IsCandidate(*ally));
    EXPECT_FALSE(targets.IsCandidate(*hidden)); // the default pair test
    EXPECT_FALSE(targets.IsCandidate(*dead));
    EXPECT_FALSE(targets.IsCandidate(*gone));
    EXPECT_FALSE(targets.IsCandidate(*tank));
    // A pair test passed in replaces the default one. Accepting all pairs lets the hidden plane
    // through, and refusing all pairs rejects even the enemy that passed before, so the pair test
    // is needed in addition to the other conditions.
    const CapturedDataTargets anyPair(*hunter, hunter->Get<FireAtComponent>(),
                                      [](const SimEntity&, const SimEntity&) { return true; });
    EXPECT_TRUE(anyPair.IsCandidate(*hidden));
    const CapturedDataTargets noPair(*hunter, hunter->Get<FireAtComponent>(),
                                     [](const SimEntity&, const SimEntity&) { return false; });
    EXPECT_FALSE(noPair.IsCandidate(*enemy));

    ASSERT_NE(CapturedDataTargets::MoveRequest(*hunter, *enemy), nullptr);
    const MoveLog& log = hunter->Get<MoveLog>();
    // The request aims at the cell the enemy stands on, as terrain, and not at the entity itself.
    // The band runs from 0 to 2048, two cells of 1024.
    EXPECT_EQ(log.Target.Kind(), TargetKind::Terrain);
    EXPECT_EQ(log.Target.Cell(), enemy->Location());
    EXPECT_EQ(log.Target.SubCell(), 0);
    EXPECT_EQ(log.Band, (std::pair<int32_t, int32_t>{0, 2048}));
    EXPECT_EQ(log.Colour, std::nullopt);
}

class CountingSteps final : public MultiParameterSteps {
public:
    using MultiParameterSteps::MultiParameterSteps;
    std::vector<int32_t> Retries;
    const Callback* LastCallback = nullptr;

protected:
    // Notes the call without running the callback, so the test decides when the next try happens.
    // The stored address is useful only while the steps object keeps that callback alive.
    void Retry(int32_t argument, const Callback& callback) override {
        Retries.push_back(argument);
        LastCallback = &callback;
    }
};

TEST(MultiParameterSteps, CallbacksFinishForwardAndRetry) {
    std::vector<std::optional<int32_t>> given;
    CountingSteps steps([&](std::optional<int32_t> value) { given.push_back(value); });
    steps.SetReservationBusy(true);
    // Finished sets only the phase and leaves the reservation busy; FinishedAndReleased below does
    // both.
    steps.Finished();
    EXPECT_EQ(steps.Phase(), MultiParameterSteps::FinishedPhase);
    EXPECT_TRUE(steps.ReservationBusy());
    steps.SetPhase(1);
    steps.FinishedAndReleased();
    EXPECT_EQ(steps.Phase(), MultiParameterSteps::FinishedPhase);
    EXPECT_FALSE(steps.ReservationBusy());

    steps.Forward();
    steps.Forward(7);
    EXPECT_EQ(given, (std::vector<std::optional<int32_t>>{std::nullopt, 7}));
    // The callback is empty here, so Forward has to drop the value, as calling an empty callback
    // would throw.
    CountingSteps silent{MultiParameterSteps::Callback{}};
    EXPECT_NO_THROW(silent.Forward(1));

    // No retry callback exists until RetryWith first needs one.
    EXPECT_EQ(steps.RetryCallback(), nullptr);
    steps.RetryWith(4);
    const MultiParameterSteps::Callback* first = steps.RetryCallback();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(steps.LastCallback, first);
    (*steps.LastCallback)(std::nullopt); // the variant tries again
    // The first 4 comes from RetryWith and the second from calling the callback, which remembers
    // the argument of the try it belongs to. The value passed to it, none here, is not used as the
    // new argument.
    EXPECT_EQ(steps.Retries, (std::vector<int32_t>{4, 4}));
    EXPECT_EQ(steps.RetryCallback(), first); // made once
}

TEST(NamedSlotEntry, AnEmptySlotCarriesTheNameAndNothingElse) {
    struct Case {
        NamedSlotEntry entry;
        bool empty;
    };
    // A slot is empty when its name matches exactly, including case, and its count is zero or
    // less: {"crate", -1} is empty, {"Crate", 0} is not.
    for (const Case& c : {Case{{"crate", 0}, true}, Case{{"crate", 1}, false}, Case{{"crate", -1}, true},
                          Case{{"barrel", 0}, false}, Case{{"Crate", 0}, false}})
        EXPECT_EQ(IsEmptySlotNamed(c.entry, "crate"), c.empty) << c.entry.Name << " " << c.entry.Count;
}

} // namespace ActionPredicatesTests
} // namespace Veltor::Common
