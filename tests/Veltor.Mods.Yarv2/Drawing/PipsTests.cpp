/*
 * Checks four kinds of pip rows by the sequence names they draw: controlled entities, docked
 * children, slots and carried passengers. Each scene fills in its configs, hands them to a
 * DecorationMarkerWorld as the parts of a unit, starts the world and only then makes the unit.
 * Tests change the unit's state through its components, render the row at one fixed point and
 * compare the names in drawing order. Where the layout matters, the positions are compared too.
 */
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHoldConfig.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/SlotListComponent.h"
#include "Veltor.Mods.Yarv2/Control/ControlSource.h"
#include "Veltor.Mods.Yarv2/Control/ControlSourceConfig.h"
#include "Veltor.Mods.Yarv2/Control/ControlledEntityConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/CarrierPips.h"
#include "Veltor.Mods.Yarv2/Drawing/CarrierPipsConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/ChildPips.h"
#include "Veltor.Mods.Yarv2/Drawing/ChildPipsConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/ControlPips.h"
#include "Veltor.Mods.Yarv2/Drawing/ControlPipsConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/SlotPips.h"
#include "Veltor.Mods.Yarv2/Drawing/SlotPipsConfig.h"

#include "Veltor.Mods.Common/Drawing/DecorationMarkers/DecorationMarkerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace PipsTests {

using Veltor::Testing::DecorationMarkerWorld;
using Veltor::Testing::Drawn;
using Names = std::vector<std::string>;

constexpr Int2Pair Point{100, 50};

// Lets anyone aim at its entity.
class Aimable final : public Object, public TargetTypeSource {
public:
    TargetTypeSet TargetTypes() const override { return {}; }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return true; }
    bool TargetingAllowed() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Aimable>("PipsTestAimable").Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Slots as the test sets them.
class FixedSlots final : public Object, public SlotListComponent {
public:
    // Hands out a copy of the public list on each call, so a test can replace the slots between
    // two renders of the same unit.
    std::vector<ListedSlot> Slots() const override { return slots; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FixedSlots>("PipsTestSlots").Interface<SlotListComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<ListedSlot> slots;
};

// Units of the two participants (made enemies) that control with "mind"
// and can be controlled.
struct ControlScene {
    // A pip count of 0 leaves the row length to the capacity, and a zero stride leaves the step to
    // the pip's width.
    explicit ControlScene(int32_t capacity, int32_t pipCount, Int2Pair stride = {}) {
        source->Armaments = {"mind"};
        source->Capacity = capacity;
        source->EvaluateDefaultConditions();
        controlled->EvaluateDefaultCondition();
        pips->PipCount = pipCount;
        pips->PipStride = stride;
        w.parts = {std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<Aimable>()), source,
                   controlled, pips};
        w.Start();
        w.players[0]->SetAlliedMask(0);
        w.players[1]->SetAlliedMask(0);
        unit = w.Make();
    }
    // Makes a unit for the second participant and reports an attack on it straight to the control
    // source, so no shot is simulated. The armament name has to be one of those listed in the
    // source config, here "mind".
    void Take() {
        std::shared_ptr<SimEntity> victim = w.Make("unit", 1);
        unit->Get<ControlSource>().OnAttacking(*unit, CommandTarget::Entity(victim), "mind");
    }
    // When a list is passed in, it receives the position of each pip alongside the returned names.
    Names Pips(std::vector<Int2Pair>* at = nullptr) {
        return w.PipNames(Drawn(unit->Get<ControlPips>().RenderAt(*unit, w.Renderer(), Point)), at);
    }

    std::shared_ptr<ControlSourceConfig> source = std::make_shared<ControlSourceConfig>();
    std::shared_ptr<ControlledEntityConfig> controlled = std::make_shared<ControlledEntityConfig>();
    std::shared_ptr<ControlPipsConfig> pips = std::make_shared<ControlPipsConfig>();
    DecorationMarkerWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(ControlPips, ThePipsFillWithTheControlledEntitiesUpToTheCapacity) {
    // With capacity 3 and no pip count, three pips are drawn and one taken entity fills the first.
    // With a pip count of 2, two taken entities fill the whole row although one place is still
    // free. Capacity 0 means no limit, so the entity is still taken and counted, but there is no
    // length to draw.
    struct Case {
        const char* name;
        int32_t capacity;
        int32_t pipCount;
        int32_t taken;
        Names expected;
    };
    const Case cases[] = {
        {"capacity 3, one taken", 3, 0, 1, {"pip-full", "pip-empty", "pip-empty"}},
        {"a pip count of its own", 3, 2, 2, {"pip-full", "pip-full"}},
        {"unlimited capacity draws nothing", 0, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlScene s(c.capacity, c.pipCount);
        for (int32_t i = 0; i < c.taken; ++i) s.Take();
        EXPECT_EQ(s.unit->Get<ControlSource>().ControlledCount(), c.taken);
        EXPECT_EQ(s.Pips(), c.expected);
    }
}

TEST(ControlPips, AStrideReplacesTheWidthStepAndEveryEnumerationStartsAgain) {
    // A zero stride steps by the pip width, from x 98 to 102. The stride (0, -4) replaces that
    // step altogether: x stays at 98 and y goes from 47 to 43.
    for (const Int2Pair stride : {Int2Pair(0, 0), Int2Pair(0, -4)}) {
        SCOPED_TRACE(stride.Y);
        ControlScene s(2, 0, stride);
        s.Take();
        std::vector<Int2Pair> at;
        EXPECT_EQ(s.Pips(&at), (Names{"pip-full", "pip-empty"}));
        // The pips are 4 x 6: the row starts half a pip up and left.
        ASSERT_EQ(at.size(), 2u);
        // From the point (100, 50), half of 4 and half of 6 are taken off: 100 - 2 = 98 and 50 - 3
        // = 47.
        EXPECT_EQ(at[0], Int2Pair(98, 47));
        EXPECT_EQ(at[1], stride == Int2Pair() ? Int2Pair(102, 47) : Int2Pair(98, 43));
        // Rendering a second time must give the same positions, which would fail if the offset of
        // the last pip carried over into the next row.
        std::vector<Int2Pair> again;
        EXPECT_EQ(s.Pips(&again), (Names{"pip-full", "pip-empty"}));
        EXPECT_EQ(again, at);
    }
}

// A unit docking three children ("rider", "rider", "soldier"), all docked
// from the start, with child pips and slot pips (out drawn with "pip-a").
struct DockingScene {
    explicit DockingScene(int32_t pipCount = 0) {
        spawner->ChildTypes = {"rider", "rider", "soldier"};
        spawner->EvaluateDefaultCondition();
        pips->PipCount = pipCount;
        slots->OutSequence = "pip-a";
        w.parts = {spawner, pips, slots};
        w.Start();
        unit = w.Make();
    }
    // Flips the flag on the spawner's own entry and runs no launch, so a test can pick which of
    // the three children counts as out.
    void Launch(std::size_t entry) { unit->Get<DockingChildSpawner>().DockingEntries()[entry]->Launched = true; }
    Names ChildRow() { return w.PipNames(Drawn(unit->Get<ChildPips>().RenderAt(*unit, w.Renderer(), Point))); }
    Names SlotRow() { return w.PipNames(Drawn(unit->Get<SlotPips>().RenderAt(*unit, w.Renderer(), Point))); }

    std::shared_ptr<DockingChildSpawnerConfig> spawner = std::make_shared<DockingChildSpawnerConfig>();
    std::shared_ptr<ChildPipsConfig> pips = std::make_shared<ChildPipsConfig>();
    std::shared_ptr<SlotPipsConfig> slots = std::make_shared<SlotPipsConfig>();
    DecorationMarkerWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(ChildPips, OnePipPerChildTypeFullForEachDockedChild) {
    DockingScene s;
    EXPECT_EQ(s.unit->Get<ChildPips>().Pips(), 3);
    EXPECT_EQ(s.ChildRow(), Names(3, "pip-full"));
    // The first entry is launched, yet the last pip turns empty: the row fills from the left by
    // the number of docked children and does not show which child is missing.
    s.Launch(0);
    EXPECT_EQ(s.ChildRow(), (Names{"pip-full", "pip-full", "pip-empty"})) << "a launched child is not docked";
    // With an own pip count of 2, the row has two pips for three children, and both are full while
    // all are docked.
    DockingScene two(2);
    EXPECT_EQ(two.ChildRow(), Names(2, "pip-full"));
}

TEST(SlotPips, ADockingSpawnersChildrenAreItsSlotsOutWhileLaunched) {
    DockingScene s;
    // The middle child is launched but its pip comes last, because slots are grouped by state and
    // not drawn in list order.
    s.Launch(1);
    EXPECT_EQ(s.SlotRow(), (Names{"pip-full", "pip-full", "pip-a"}));
}

TEST(ChildPips, WithoutADockingSpawnerThereAreNoPips) {
    DecorationMarkerWorld w;
    auto pips = std::make_shared<ChildPipsConfig>();
    // The count is set to 3 on purpose, to show that a pip count alone draws nothing when no
    // spawner supplies the children.
    pips->PipCount = 3;
    w.parts = {pips};
    w.Start();
    const std::shared_ptr<SimEntity> unit = w.Make();
    EXPECT_TRUE(Drawn(unit->Get<ChildPips>().RenderAt(*unit, w.Renderer(), Point)).empty());
}

TEST(SlotPips, SlotsDrawByStateOccupiedThenOutThenEmpty) {
    DecorationMarkerWorld w;
    auto pips = std::make_shared<SlotPipsConfig>();
    pips->OutSequence = "pip-a";
    w.parts = {std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<FixedSlots>()), pips};
    w.Start();
    const std::shared_ptr<SimEntity> unit = w.Make();
    const std::shared_ptr<SimEntity> out = w.Make();
    const std::shared_ptr<SimEntity> home = w.Make();
    const std::shared_ptr<SimEntity> dead = w.Make();
    // The entity is marked dead but the pointer stays valid, so the slot below still refers to an
    // existing object and is judged by its state alone.
    w.Spot(*dead).dead = true;
    FixedSlots& slots = unit->Get<FixedSlots>();
    auto names = [&] { return w.PipNames(Drawn(unit->Get<SlotPips>().RenderAt(*unit, w.Renderer(), Point))); };
    EXPECT_TRUE(names().empty()) << "no slots";
    // The list holds out, empty and home, but the row is drawn as home, out, empty, so each state
    // shows its own sequence and the order changes.
    slots.slots = {{out, true}, {nullptr, false}, {home, false}};
    EXPECT_EQ(names(), (Names{"pip-full", "pip-a", "pip-empty"}));
    slots.slots = {{dead, false}, {out, true}};
    EXPECT_EQ(names(), (Names{"pip-a", "pip-empty"})) << "a dead entity leaves its slot empty";
}

// A carrier with a hold of MaxWeight 4 (or another) and passengers "light" (weight 1,
// carry type "infantry") and "heavy" (weight 2, no type).
struct CarrierScene {
    explicit CarrierScene(int32_t pipCount, int32_t maxWeight = 4) {
        hold->MaxWeight = maxWeight;
        hold->EvaluateDefaultConditions();
        light->Weight = 1;
        light->CarryType = "infantry";
        heavy->Weight = 2;
        pips->PipCount = pipCount;
        // Passengers whose carry type is listed here get their own sequence. The heavy one has no
        // type and falls back to "pip-full".
        pips->TypeSequences.Add("infantry", "pip-b");
        w.parts = {hold, pips};
        // The passengers are separate kinds with just their carried config, while the parts above
        // belong to the carrier.
        w.kinds = {{"light", {light}}, {"heavy", {heavy}}};
        w.Start();
        unit = w.Make();
    }
    // Makes a fresh passenger of the named kind and puts it straight into the hold, without any
    // boarding. The name must be one of the kinds set up in the constructor.
    void Load(const std::string& kind) {
        std::shared_ptr<SimEntity> passenger = w.Make(kind);
        unit->Get<CarrierHold>().Load(*passenger);
    }
    Names Pips() { return w.PipNames(Drawn(unit->Get<CarrierPips>().RenderAt(*unit, w.Renderer(), Point))); }

    std::shared_ptr<CarrierHoldConfig> hold = std::make_shared<CarrierHoldConfig>();
    std::shared_ptr<CarriedEntityConfig> light = std::make_shared<CarriedEntityConfig>();
    std::shared_ptr<CarriedEntityConfig> heavy = std::make_shared<CarriedEntityConfig>();
    std::shared_ptr<CarrierPipsConfig> pips = std::make_shared<CarrierPipsConfig>();
    DecorationMarkerWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(CarrierPips, PassengersCoverTheirWeightsInLoadOrder) {
    CarrierScene s(-1);
    EXPECT_EQ(s.unit->Get<CarrierPips>().Pips(), 4) << "one pip per unit of MaxWeight";
    EXPECT_EQ(s.Pips(), Names(4, "pip-empty"));
    // The heavy one covers weight positions 0 and 1, the light one position 2, and position 3
    // stays free. Loading them the other way round would move the "pip-b" to the front.
    s.Load("heavy");
    s.Load("light");
    EXPECT_EQ(s.Pips(), (Names{"pip-full", "pip-full", "pip-b", "pip-empty"}))
        << "the heavy one's two pips, then the mapped type";
}

TEST(CarrierPips, AnOwnPipCountSamplesTheCapacityAndZeroDrawsNothing) {
    // The hold is filled to its limit of 4: the two light ones cover positions 0 and 1, the heavy
    // one 2 and 3. Two pips over four positions look at 0 and 2, so the second light one is not
    // seen.
    CarrierScene two(2);
    two.Load("light");
    two.Load("light");
    two.Load("heavy");
    // Pip 1 stands for capacity position 2, which the heavy one covers.
    EXPECT_EQ(two.Pips(), (Names{"pip-b", "pip-full"}));
    EXPECT_EQ(two.unit->Get<CarrierPips>().PipSequence(1), "pip-full");

    CarrierScene zero(0);
    EXPECT_EQ(zero.unit->Get<CarrierPips>().Pips(), 4) << "below 1 means MaxWeight";
    // With neither a pip count nor a weight limit the row length is 0, and rendering must cope
    // with that and return nothing.
    CarrierScene none(0, 0);
    EXPECT_EQ(none.unit->Get<CarrierPips>().Pips(), 0);
    EXPECT_TRUE(none.Pips().empty());
}

} // namespace PipsTests
} // namespace Veltor::Yarv2
