// The world's cell map: per-cell chains and their slot queries, custom
// movement layers, the change event, and the bins of entity centres.

#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Simulation/Entities/SelectablePrioritySource.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"
#include "Veltor.Mods.Common/Geometry/HitShapeDeclaration.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include "../AllocationCounter.h"
#include "../CellMapFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace WorldCellMapTests {

using Testing::CellMapWorld;
using Testing::FlatLayer;
using Testing::MadeBy;
using S = WorldCellMap;

const PackedCell Cell(2, 2);
// Outside lies beyond the default CellMapWorld but would be inside the 30 by 30 maps of the bin
// tests, so use it only with the default size.
const PackedCell Outside(20, 20);

// A descriptor's hit shape: a circle of the radius.
class BodyConfig final : public ComponentConfig, public HitShapeDeclaration {
public:
    explicit BodyConfig(int32_t radius) { circle.Radius = WorldLength(radius); }
    // The pointer leads into this config, so it is valid only while the config lives.
    const HitShape* DeclaredShape() const override { return &circle; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<BodyConfig>("CellMapTestBody").Base<ComponentConfig>().Interface<HitShapeDeclaration>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    HitShapeCircle circle;
};

// Marks a descriptor as selectable, which ShapeRadiiComeFromTheRuleSetsDescriptors needs to tell
// the two radii apart. No test here checks the priority numbers.
class ClickableConfig final : public ComponentConfig, public SelectablePrioritySource {
public:
    int32_t SelectionPriority() const override { return 10; }
    int32_t PriorityModifiers() const override { return 0; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ClickableConfig>("CellMapTestClickable")
                                          .Base<ComponentConfig>()
                                          .Interface<SelectablePrioritySource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Runs a sequence to its end, keeping order and repeats, so that a whole walk can be compared with
// ==.
std::vector<SimEntity*> Collect(Generator<SimEntity*> sequence) {
    std::vector<SimEntity*> all;
    for (SimEntity* e : sequence) all.push_back(e);
    return all;
}

// Each row builds a fresh world with at most one entry in Cell and asks for a slot in three ways
// that have to agree: FreeSlot, HasFreeSlot and, where nobody is leaving, FreeSlotWhere.
TEST(WorldCellMap, FreeSlotsFollowTheEntriesOfTheCell) {
    struct Case {
        const char* name;
        int32_t entrySlot; // -1: empty cell
        bool vacating;
        PackedCell cell;
        CellSlot preferred;
        bool countLeaving;
        CellSlot expected;
    };
    // With AnySlot a cell without entries gives the default slot 3. Once the cell holds an entry,
    // the lowest free slot is given instead: slot 2 taken gives 1, and a whole-cell entry that is
    // leaving and not counted gives Lowest rather than 3. Outside the layer a preferred slot comes
    // back unchanged and AnySlot gives Lowest.
    const Case cases[] = {
        {"empty, any slot: the default slot", -1, false, Cell, S::AnySlot, true, 3},
        {"empty, preferred 3", -1, false, Cell, 3, true, 3},
        {"slot 2 taken, any slot", 2, false, Cell, S::AnySlot, true, 1},
        {"slot 2 taken, preferred 2", 2, false, Cell, 2, true, 1},
        {"slot 2 taken, preferred 1", 2, false, Cell, 1, true, 1},
        {"whole cell, any slot", 0, false, Cell, S::AnySlot, true, S::NoSlot},
        {"whole cell, preferred 4", 0, false, Cell, 4, true, S::NoSlot},
        {"whole cell leaving, not counted", 0, true, Cell, S::AnySlot, false, S::Lowest},
        {"whole cell leaving, counted", 0, true, Cell, S::AnySlot, true, S::NoSlot},
        {"outside the layer, any slot", -1, false, Outside, S::AnySlot, true, S::Lowest},
        {"outside the layer, preferred 4", -1, false, Outside, 4, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellMapWorld w;
        // -1 files nothing and 0 files an entry for the whole cell. vacating is set after Place,
        // so the slot queries must read it from the occupant when asked, not from a copy made on
        // filing.
        if (c.entrySlot >= 0) {
            SimEntity& e = w.Place({{Cell, static_cast<CellSlot>(c.entrySlot)}});
            CellMapWorld::OccupantOf(e).vacating = c.vacating;
        }
        EXPECT_EQ(w.cells->FreeSlot(c.cell, c.preferred, c.countLeaving), c.expected);
        EXPECT_EQ(w.cells->HasFreeSlot(c.cell, c.countLeaving),
                  w.cells->FreeSlot(c.cell, S::AnySlot, c.countLeaving) != S::NoSlot);
        const auto blocksAll = [](SimEntity&) { return true; };
        // FreeSlotWhere has no countLeaving argument, and blocksAll treats leaving and staying
        // entities alike, so rows with a leaving entry are left out of this comparison.
        if (!c.vacating) {
            EXPECT_EQ(w.cells->FreeSlotWhere(c.cell, c.preferred, blocksAll), c.expected);
        }
    }
}

TEST(WorldCellMap, PerCellTestsAllocateNothing) {
    CellMapWorld w;
    SimEntity& a = w.Place({{Cell, 2}, {Cell, 4}});
    w.Place({{Cell, 0}});
    CellMapWorld::OccupantOf(a).vacating = true;
    // Built before the measured region, since constructing a std::function may itself allocate and
    // would be counted.
    const std::function<bool(SimEntity&)> blocks = [&](SimEntity& e) { return &e != &a; };
    int64_t answers = 0;
    const int64_t bytes = Testing::BytesAllocatedDuring([&] {
        // A cell with entries, one outside the map and an empty one inside it: the queries must
        // stay free of allocations whether they find something or not.
        for (PackedCell c : {Cell, Outside, PackedCell(5, 5)}) {
            answers += w.cells->AnyEntityAt(c);
            answers += w.cells->AnyEntityAtSlot(c, 3, false);
            answers += w.cells->AnyEntityAtSlotWhere(c, 3, blocks);
            answers += w.cells->AnyOtherEntityAtSlot(c, 3, &a);
            answers += w.cells->FreeSlot(c, S::AnySlot, false);
            answers += w.cells->FreeSlotWhere(c, 2, blocks);
            answers += w.cells->HasFreeSlot(c, true);
            for (SimEntity* e : w.cells->OccupantSequenceAt(c)) answers += e != nullptr;
        }
    });
    EXPECT_EQ(bytes, 0);
    EXPECT_GT(answers, 0);
    // The counter does see the list the index interface hands out.
    EXPECT_GT(Testing::BytesAllocatedDuring([&] { answers += static_cast<int64_t>(w.cells->EntitiesAt(Cell).size()); }),
              0);
}

// Compares the direct query with a plain walk over EntitiesAtSlot for 3 cells, 5 slots and 4
// excepted entities, 60 combinations. A null except leaves nothing out.
TEST(WorldCellMap, AnyOtherEntityAtSlotAnswersAsTheSlotWalkWithoutTheExcepted) {
    CellMapWorld w;
    SimEntity& two = w.Place({{Cell, 2}});
    // Filed twice in one slot: with this entity excepted, both entries must be skipped, so slot 4
    // answers false, while slot 2 still answers true because of two.
    SimEntity& twice = w.Place({{Cell, 4}, {Cell, 4}});
    SimEntity& whole = w.Place({{PackedCell(5, 5), S::Whole}});
    for (PackedCell c : {Cell, PackedCell(5, 5), Outside})
        for (CellSlot slot : {CellSlot{2}, CellSlot{3}, CellSlot{4}, S::Whole, S::AnySlot})
            for (const SimEntity* except :
                 {static_cast<const SimEntity*>(nullptr), static_cast<const SimEntity*>(&two),
                  static_cast<const SimEntity*>(&twice), static_cast<const SimEntity*>(&whole)}) {
                bool expected = false;
                for (SimEntity* e : w.cells->EntitiesAtSlot(c, slot)) expected = expected || e != except;
                EXPECT_EQ(w.cells->AnyOtherEntityAtSlot(c, slot, except), expected)
                    << c.X() << "," << c.Y() << " slot " << int{slot};
            }
}

TEST(WorldCellMap, WholeCellEntriesMatchEverySlot) {
    CellMapWorld w;
    SimEntity& whole = w.Place({{Cell, S::Whole}});
    EXPECT_EQ(Collect(w.cells->EntitiesAtSlot(Cell, 3)), std::vector<SimEntity*>{&whole});
    EXPECT_TRUE(w.cells->AnyEntityAtSlot(Cell, 5, true));
    EXPECT_FALSE(w.cells->HasFreeSlot(Cell, true));
    EXPECT_TRUE(w.cells->AnyEntityAt(Cell));

    EXPECT_TRUE(w.cells->EntitiesAt(Outside).empty());
    EXPECT_FALSE(w.cells->AnyEntityAt(Outside));
    EXPECT_TRUE(Collect(w.cells->EntitiesAtSlot(Outside, S::AnySlot)).empty());
    // A predicate is only needed once an entry matches.
    EXPECT_FALSE(w.cells->AnyEntityAtSlotWhere(PackedCell(3, 3), 1, nullptr));
    // The whole-cell entry in Cell matches slot 1, so here the missing predicate would have to be
    // called.
    EXPECT_THROW((void)w.cells->AnyEntityAtSlotWhere(Cell, 1, nullptr), NullReferenceError);
}

TEST(WorldCellMap, ChainsListNewestFirstAndRemovalTakesEveryEntryOfTheEntity) {
    CellMapWorld w;
    std::vector<PackedCell> changed;
    w.cells->CellOccupantsChanged().Add([&](PackedCell c, bool activeMoverOnly) {
        EXPECT_FALSE(activeMoverOnly);
        changed.push_back(c);
    });
    SimEntity& first = w.Place({{Cell, 1}});
    // Two pairs in one cell make two entries, so this entity shows up twice in a row in the chain;
    // repeats are not merged.
    SimEntity& twice = w.Place({{Cell, 2}, {Cell, 4}, {Outside, 1}});
    SimEntity& last = w.Place({{Cell, 5}});
    EXPECT_EQ(w.cells->EntitiesAt(Cell), (std::vector<SimEntity*>{&last, &twice, &twice, &first}));
    EXPECT_EQ(Collect(w.cells->EntitiesAtSlot(Cell, 4)), std::vector<SimEntity*>{&twice});
    EXPECT_EQ(Collect(w.cells->AllOccupants()), (std::vector<SimEntity*>{&last, &twice, &twice, &first}));
    // The pair outside the map is skipped: no entry and no event.
    EXPECT_EQ(changed, (std::vector<PackedCell>{Cell, Cell, Cell, Cell}));

    // A sequence taken now does not see later entries.
    const WorldCellMap::CellOccupantSequence before = w.cells->OccupantSequenceAt(Cell);
    // One visit to the cell unlinks both entries, yet each pair inside the map raises its own
    // event: 4 + 2 = 6, and the repeated removal below makes it 8.
    w.world->RemoveFromIndexes(twice, &CellMapWorld::OccupantOf(twice));
    EXPECT_EQ(w.cells->EntitiesAt(Cell), (std::vector<SimEntity*>{&last, &first}));
    EXPECT_EQ(changed.size(), 6u);
    EXPECT_EQ(*before.begin(), &last);

    // Removing what has no entry still tells the cell's listeners.
    w.world->RemoveFromIndexes(twice, &CellMapWorld::OccupantOf(twice));
    EXPECT_EQ(changed.size(), 8u);
    // Slots 1 and 5 are still taken, so the lowest free one is 2.
    EXPECT_EQ(w.cells->FreeSlot(Cell, S::AnySlot, true), 2);
}

TEST(WorldCellMap, GroundMoversFileTheirCellsAndTheirWayOut) {
    CellMapWorld w;
    TerrainMovementRulesConfig config;
    config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
    TerrainMovementRules rules(config, *w.world->Map(), {"Clear", "Rock"});
    rules.WorldLoaded(*w.world);
    GroundMoverConfig moverConfig;
    auto entity = w.world->CreateEntityInWorld("tank");
    // MoverIdentity carries a bare pointer, so entity has to outlive the mover; being declared
    // first, it is destroyed after it.
    GroundMover mover(moverConfig, rules, *w.cells, MoverIdentity{entity.get(), 1, 0}, Cell, TurnAngle(0));
    // Each change of a cell, and whether only an active mover came or went.
    std::vector<std::pair<PackedCell, bool>> changes;
    w.cells->CellOccupantsChanged().Add(
        [&](PackedCell c, bool activeMoverOnly) { changes.emplace_back(c, activeMoverOnly); });
    mover.AddedToWorld();
    ASSERT_EQ(w.cells->OccupantsAt(Cell, 0).size(), 1u);
    EXPECT_TRUE(w.cells->OccupantsAt(Cell, 0)[0].ActiveGroundMover);
    EXPECT_EQ(w.cells->EntitiesAt(Cell), std::vector<SimEntity*>{entity.get()});
    // From check level 1 on, the may-enter test asks the cell map.
    EXPECT_TRUE(rules.CanEnter(nullptr, Cell, 0, 0, nullptr, false));
    for (int32_t level : {1, 2, 3}) EXPECT_FALSE(rules.CanEnter(nullptr, Cell, 0, level, nullptr, false)) << level;

    // On its way from Cell to the next one: leaving entries do not count
    // unless asked to.
    const PackedCell next(3, 2);
    // Until the move ends, the mover is filed in both cells: in next as staying and in Cell as
    // leaving.
    mover.SetCells(Cell, 0, next, 0);
    EXPECT_EQ(w.cells->EntitiesAt(next), std::vector<SimEntity*>{entity.get()});
    EXPECT_FALSE(w.cells->AnyEntityAtSlot(Cell, S::AnySlot, false));
    EXPECT_TRUE(w.cells->AnyEntityAtSlot(Cell, S::AnySlot, true));
    // A held mover's moves change what stands in the cells, as does its
    // being held: neither is an active mover's coming or going.
    mover.SetPaused(true);
    // From and to are now the same cell, which ends the move: Cell is given up and next is filed
    // once.
    mover.SetCells(next, 0, next, 0);

    mover.RemovedFromWorld();
    EXPECT_FALSE(w.cells->AnyEntityAt(Cell));
    EXPECT_FALSE(w.cells->AnyEntityAt(next));
    EXPECT_TRUE(rules.CanEnter(nullptr, Cell, 0, 3, nullptr, false));
    using Change = std::pair<PackedCell, bool>;
    // In order: 1 event for entering; 3 for starting the move (Cell taken out, then Cell and next
    // filed); 2 for the pause, one per cell; 3 for ending the move (Cell and next out, next
    // filed); 1 for leaving. The flag is false from the pause on.
    EXPECT_EQ(changes, (std::vector<Change>{{Cell, true},
                                            {Cell, true},
                                            {Cell, true},
                                            {next, true},
                                            {Cell, false},
                                            {next, false},
                                            {Cell, false},
                                            {next, false},
                                            {next, false},
                                            {next, false}}));

    // A mover's leaving takes its entity's other entries with it: then more
    // than an active mover went.
    SimEntity& placed = w.Place({{Cell, 1}});
    GroundMover alsoPlaced(moverConfig, rules, *w.cells, MoverIdentity{&placed, 1, 0}, Cell, TurnAngle(0));
    alsoPlaced.AddedToWorld();
    // Drops the events of entering, so that the final check sees only the removal: one event for
    // both entries of Cell, flagged false because the entry in slot 1 was not an active mover.
    changes.clear();
    alsoPlaced.RemovedFromWorld();
    EXPECT_FALSE(w.cells->AnyEntityAt(Cell));
    EXPECT_EQ(changes, (std::vector<Change>{{Cell, false}}));
}

TEST(WorldCellMap, TheWalkPastActiveMoversTestsTheOtherOccupantsInOrder) {
    enum class State { Active, Disabled, Paused, Immovable };
    struct Case {
        const char* name;
        State first, second;         // the second mover is filed last, so it heads the chain
        std::vector<int32_t> tested; // movers the test sees, in the map's order
    };
    // The indices name the movers by filing order, but the walk starts at the newest entry: with
    // both held, mover 1 is tested before mover 0.
    const std::vector<Case> cases = {
        {"both active", State::Active, State::Active, {}},
        {"first disabled", State::Disabled, State::Active, {0}},
        {"second paused", State::Active, State::Paused, {1}},
        {"both held", State::Immovable, State::Disabled, {1, 0}},
    };
    for (const Case& c : cases) {
        CellMapWorld w;
        TerrainMovementRulesConfig config;
        config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        TerrainMovementRules rules(config, *w.world->Map(), {"Clear", "Rock"});
        rules.WorldLoaded(*w.world);
        GroundMoverConfig moverConfig;
        std::vector<std::shared_ptr<SimEntity>> entities;
        std::vector<std::unique_ptr<GroundMover>> movers;
        for (State state : {c.first, c.second}) {
            entities.push_back(w.world->CreateEntityInWorld("tank"));
            movers.push_back(std::make_unique<GroundMover>(
                moverConfig, rules, *w.cells, MoverIdentity{entities.back().get(), 1, 0}, Cell, TurnAngle(0)));
            GroundMover& mover = *movers.back();
            mover.AddedToWorld();
            // The states are set after filing, so the walk must notice a state that changed while
            // the mover was in the chain. All three setters run for each mover, with false for the
            // states it is not in.
            mover.SetDisabled(state == State::Disabled);
            mover.SetPaused(state == State::Paused);
            mover.SetImmovable(state == State::Immovable);
        }
        std::vector<int32_t> seen;
        const bool any = w.cells->AnyOccupantButActiveMoversWhere(Cell, 0, [&](const CellOccupant& o) {
            EXPECT_FALSE(o.ActiveGroundMover) << c.name;
            seen.push_back(o.Entity == entities[0].get() ? 0 : 1);
            // Returning false keeps the walk going to its end, so seen lists each occupant the map
            // let through.
            return false;
        });
        EXPECT_FALSE(any) << c.name;
        EXPECT_EQ(seen, c.tested) << c.name;
        // The walk stops at the first occupant that passes, as the full one does.
        EXPECT_EQ(w.cells->AnyOccupantButActiveMoversWhere(Cell, 0, [](const CellOccupant&) { return true; }),
                  !c.tested.empty())
            << c.name;
        // The full walk with the active-mover test inside the predicate must give the same answer
        // as the walk that skips active movers itself.
        EXPECT_EQ(w.cells->AnyOccupantWhere(Cell, 0, [](const CellOccupant& o) { return !o.ActiveGroundMover; }),
                  !c.tested.empty())
            << c.name;
        for (auto& mover : movers) mover->RemovedFromWorld();
    }
}

TEST(WorldCellMap, CustomLayersTakeTheirByteAndLeaveTheOthersEmpty) {
    auto layer = std::make_shared<MadeBy>([] { return std::make_unique<FlatLayer>(3); });
    CellMapWorld w(8, 8, {std::make_shared<WorldCellMapConfig>(), layer});
    const auto& layers = WorldCellMap::MovementLayersOf(*w.world);
    // The table is indexed by layer byte and ends just past the highest one in use: byte 3 gives
    // size 4, with null at 0 to 2.
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0], nullptr);
    EXPECT_EQ(layers[1], nullptr);
    EXPECT_EQ(layers[2], nullptr);
    ASSERT_NE(layers[3], nullptr);
    EXPECT_EQ(layers[3]->LayerByte(), 3);

    const PackedCell up(2, 2, 3);
    SimEntity& flier = w.Place({{up, S::Whole}});
    EXPECT_EQ(w.cells->EntitiesAt(up), std::vector<SimEntity*>{&flier});
    EXPECT_TRUE(w.cells->EntitiesAt(Cell).empty());
    // Byte 1 is inside the table but holds null, while byte 4 is past its end, hence two different
    // errors.
    EXPECT_THROW((void)w.cells->AnyEntityAt(PackedCell(2, 2, 1)), NullReferenceError);
    EXPECT_THROW((void)w.cells->AnyEntityAt(PackedCell(2, 2, 4)), IndexOutOfRangeError);
}

TEST(WorldCellMap, ShapeRadiiComeFromTheRuleSetsDescriptors) {
    using Descriptors = std::vector<std::shared_ptr<EntityDescriptor>>;
    const auto d = [](std::string name, std::vector<std::shared_ptr<ComponentConfig>> configs) {
        return EntityDescriptor::FromConfigs(std::move(name), std::move(configs));
    };
    struct Case {
        const char* name;
        Descriptors descriptors;
        int32_t largest, largestSelected;
    };
    // In the last row wall has the largest shape, 900, but is not selectable. Of the selectable
    // ones, tank counts with the larger of its two shapes, max(400, 650) = 650, which beats
    // scout's 200. With no matching descriptor the radius stays 0.
    const Case cases[] = {
        {"no hit shapes at all", {d("rock", {})}, 0, 0},
        {"no selectable descriptor",
         {d("wall", {std::make_shared<BodyConfig>(900)}), d("tree", {std::make_shared<BodyConfig>(300)})},
         900,
         0},
        {"the selectable ones only for the second radius",
         {d("wall", {std::make_shared<BodyConfig>(900)}),
          d("tank", {std::make_shared<BodyConfig>(400), std::make_shared<BodyConfig>(650),
                     std::make_shared<ClickableConfig>()}),
          d("scout", {std::make_shared<BodyConfig>(200), std::make_shared<ClickableConfig>()})},
         900,
         650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellMapWorld w(8, 8, CellMapWorld::WorldOf({}), {}, c.descriptors);
        EXPECT_EQ(w.cells->LargestShapeRadius(), c.largest);
        EXPECT_EQ(w.cells->LargestSelectedShapeRadius(), c.largestSelected);
        // Area and line queries widen their searches by it.
        const OccupancyRadii& radii = *w.cells;
        EXPECT_EQ(radii.LargestEntityRadius(), c.largest);
        EXPECT_EQ(radii.LargestBlockerRadius(), c.largest);
    }
}

TEST(WorldCellMap, ALongChainIsUnlinkedInOneWalk) {
    // Far more entries than a recursive walk could take on the stack.
    CellMapWorld w;
    std::vector<std::pair<PackedCell, CellSlot>> many(400000, {Cell, 1});
    SimEntity& crowd = w.Place(many);
    SimEntity& other = w.Place({{Cell, 2}});
    EXPECT_EQ(Collect(w.cells->AllOccupants()).size(), many.size() + 1);
    // With a single pair left, the removal visits Cell once, and that visit must unlink all 400000
    // entries while keeping the one of other, which heads the chain.
    CellMapWorld::OccupantOf(crowd).cells = {{Cell, 1}};
    w.world->RemoveFromIndexes(crowd, &CellMapWorld::OccupantOf(crowd));
    EXPECT_EQ(w.cells->EntitiesAt(Cell), std::vector<SimEntity*>{&other});
}

TEST(WorldCellMap, LayersNeedTheRealCellMap) {
    SimulationWorld bare;
    EXPECT_THROW((void)WorldCellMap::MovementLayersOf(bare), InvalidCastError);
}

TEST(WorldCellMap, BinsHaveOneColumnAndRowMoreThanTheMapNeeds) {
    // With bins of 10 cells, both sizes fit size / 10 + 1 in whole numbers: 64 and 60 each give 6
    // + 1 = 7. A size that is an exact multiple of 10 therefore gets a spare bin.
    for (int32_t size : {64, 60}) {
        CellMapWorld w(size, size);
        EXPECT_EQ(w.cells->BinColumns(), 7);
        EXPECT_EQ(w.cells->BinRows(), 7);
    }
}

TEST(WorldCellMap, BinCellsIsReadAndChecked) {
    const auto load = [](const std::string& text) {
        return WorldCellMapConfig::LoadBinCells(
            TextNode(SharedText(), IndentedTextParser::Parse(std::vector<std::string>{text}, "world.yaml", true)));
    };
    // A missing key falls back to 10 cells; a value that is present must be a number above zero,
    // or loading fails.
    EXPECT_EQ(load("Other: 1"), 10);
    EXPECT_EQ(load("BinCells: 4"), 4);
    EXPECT_THROW(load("BinCells: 0"), ContentError);
    EXPECT_THROW(load("BinCells: -3"), ContentError);
    EXPECT_THROW(load("BinCells: many"), ContentError);
}

TEST(WorldCellMap, BinsFollowQueuedMovesAtTheTick) {
    CellMapWorld w(30, 30);
    // An x of -1 lies left of the map, and a is still filed in the first column rather than
    // dropped. b stands at cell 15 both ways, and 15 / 10 = 1 puts it in bin (1, 1).
    SimEntity& a = w.Place({}, Int3Position(-1, 5000, 0));
    SimEntity& b = w.Place({}, Int3Position(15 * 1024, 15 * 1024, 0));
    EXPECT_TRUE(w.cells->BinOf(0, 0).Entities.empty()) << "nothing moves before the tick";
    w.cells->Tick();
    ASSERT_EQ(w.cells->BinOf(0, 0).Entities.size(), 1u);
    EXPECT_EQ(w.cells->BinOf(0, 0).Entities[0].get(), &a);
    EXPECT_EQ(w.cells->BinOf(1, 1).Entities.size(), 1u);
    // The box compares positions, not bins: a is left out because its x of -1 is just below the
    // box's 0.
    EXPECT_EQ(w.cells->EntitiesInBox(Int3Position(0, 0, 0), Int3Position(30 * 1024, 30 * 1024, 0)),
              std::vector<SimEntity*>{&b});
    // Both edges belong to the box: a sits on its lowest x and its highest y.
    EXPECT_EQ(w.cells->EntitiesInBox(Int3Position(-1, 0, 0), Int3Position(0, 5000, 0)), std::vector<SimEntity*>{&a});

    // Two adds in two ticks give two entries; one removal takes both.
    w.cells->QueueBinAdd(b);
    w.cells->Tick();
    EXPECT_EQ(w.cells->BinOf(1, 1).Entities.size(), 2u);
    w.cells->QueueBinRemove(b);
    w.cells->Tick();
    EXPECT_TRUE(w.cells->BinOf(1, 1).Entities.empty());

    // Added and removed before one tick: removals run first, so it stays
    // listed, but the box query skips it once it left the world.
    w.cells->QueueBinAdd(b);
    w.cells->QueueBinRemove(b);
    w.world->RemoveEntity(b);
    w.cells->Tick();
    EXPECT_EQ(w.cells->BinOf(1, 1).Entities.size(), 1u);
    EXPECT_TRUE(
        w.cells->EntitiesInBox(Int3Position(14 * 1024, 14 * 1024, 0), Int3Position(16 * 1024, 16 * 1024, 0)).empty());
    // 30 / 10 + 1 gives 4 bins a side, so 4 is the first index past the end.
    EXPECT_THROW((void)w.cells->BinOf(4, 0), IndexOutOfRangeError);
}

TEST(WorldCellMap, ManyEntitiesKeepOneBinEntryEachThroughRemovalsAndMoves) {
    // Enough entities that the records outgrow their first table and are
    // taken out and put back many times over.
    CellMapWorld w(30, 30);
    std::vector<SimEntity*> placed;
    // At 30 to a row, 300 entities cover rows 0 to 9 of the map, so they fill three bins of bin
    // row 0 with 100 each.
    for (int32_t i = 0; i < 300; ++i)
        placed.push_back(&w.Place({}, Int3Position(1024 * (i % 30) + 512, 1024 * (i / 30) + 512, 0)));
    w.cells->Tick();
    const auto entries = [&] {
        // Goes through the bins of the whole map, the spare ones too, so an extra entry in a wrong
        // bin shows up as well as a missing one.
        std::vector<int32_t> counts(placed.size());
        for (int32_t row = 0; row < w.cells->BinRows(); ++row)
            for (int32_t column = 0; column < w.cells->BinColumns(); ++column)
                for (const auto& e : w.cells->BinOf(row, column).Entities)
                    for (std::size_t i = 0; i < placed.size(); ++i)
                        if (placed[i] == e.get()) ++counts[i];
        return counts;
    };
    EXPECT_EQ(entries(), std::vector<int32_t>(placed.size(), 1));

    // Half are taken out while the other half are moved in the same tick, then the first half
    // return. A move without a change of place must still end with one entry, not zero or two.
    for (int32_t round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < placed.size(); i += 2) w.cells->QueueBinRemove(*placed[i]);
        for (std::size_t i = 1; i < placed.size(); i += 2) w.cells->QueueBinMove(*placed[i]);
        w.cells->Tick();
        std::vector<int32_t> expected(placed.size());
        for (std::size_t i = 1; i < placed.size(); i += 2) expected[i] = 1;
        EXPECT_EQ(entries(), expected) << "round " << round;
        for (std::size_t i = 0; i < placed.size(); i += 2) w.cells->QueueBinAdd(*placed[i]);
        w.cells->Tick();
        EXPECT_EQ(entries(), std::vector<int32_t>(placed.size(), 1)) << "round " << round;
    }

    // A moved entity goes behind those of its bin that stayed.
    SimEntity& first = *placed[0];
    // Held by reference across the tick, so the last check reads the bin after the move. With two
    // or more entries, being last differs from being alone.
    const S::MapBin& bin = w.cells->BinOf(0, 0);
    ASSERT_GE(bin.Entities.size(), 2u);
    w.cells->QueueBinMove(first);
    w.cells->Tick();
    EXPECT_EQ(bin.Entities.back().get(), &first);
}

TEST(WorldCellMap, APassLeavesTheStayersInOrderAndAppendsTheAddedInQueueOrder) {
    // Bin (0, 0) holds a, b, c, d in that order, bin (1, 1) holds f; the
    // queue mixes moves within a bin, a removal alone, a move between bins
    // and an add alone. Whatever the pass does first, the bins must come out
    // as if every removal ran before every add.
    CellMapWorld w(30, 30);
    const Int3Position home(512, 512, 0), far(15 * 1024, 15 * 1024, 0);
    SimEntity& a = w.Place({}, home);
    SimEntity& b = w.Place({}, home);
    SimEntity& c = w.Place({}, home);
    SimEntity& d = w.Place({}, home);
    SimEntity& f = w.Place({}, far);
    w.cells->Tick();
    // The removals for d, c, a, f and b empty both bins; the adds then run in queue order and give
    // c, f, b, d. a has no add and stays out.
    w.cells->QueueBinRemove(d); // removed now, added back last
    w.cells->QueueBinMove(c);
    w.cells->QueueBinRemove(a);
    CellMapWorld::OccupantOf(f).centre = home;
    w.cells->QueueBinMove(f);
    w.cells->QueueBinMove(b);
    w.cells->QueueBinAdd(d);
    w.cells->Tick();
    const auto listed = [&](int32_t row, int32_t column) {
        std::vector<SimEntity*> entities;
        for (const auto& e : w.cells->BinOf(row, column).Entities) entities.push_back(e.get());
        return entities;
    };
    EXPECT_EQ(listed(0, 0), (std::vector<SimEntity*>{&c, &f, &b, &d}));
    EXPECT_TRUE(listed(1, 1).empty());

    // An add alone goes behind the stayers; a removal alone keeps the others' order.
    w.cells->QueueBinAdd(a);
    w.cells->QueueBinRemove(f);
    w.cells->Tick();
    EXPECT_EQ(listed(0, 0), (std::vector<SimEntity*>{&c, &b, &d, &a}));
}

TEST(WorldCellMap, AnEntityHoldsItsBinRecordWhileFiledOrQueued) {
    // Declared outside the block to keep the entity alive after the world and its cell map are
    // destroyed.
    std::shared_ptr<SimEntity> survivor;
    {
        CellMapWorld w(30, 30);
        SimEntity& a = w.Place({});
        EXPECT_NE(a.IndexRecord(), nullptr) << "queued";
        w.cells->Tick();
        EXPECT_NE(a.IndexRecord(), nullptr) << "filed";
        w.cells->QueueBinRemove(a);
        w.cells->Tick();
        EXPECT_EQ(a.IndexRecord(), nullptr) << "neither";
        w.cells->QueueBinAdd(a);
        w.cells->Tick();
        ASSERT_NE(a.IndexRecord(), nullptr);

        // Another cell map refuses an entity this one files.
        CellMapWorld other(30, 30);
        EXPECT_THROW(other.cells->QueueBinMove(a), InvalidOperationError);
        survivor = a.shared_from_this();
    }
    // The map must clear the record when it is destroyed, or the surviving entity would keep a
    // pointer to something that is gone.
    EXPECT_EQ(survivor->IndexRecord(), nullptr) << "the map is gone";
}

TEST(WorldCellMap, TheWorldFindsEntitiesInACircleThroughTheBins) {
    CellMapWorld w(30, 30);
    // Both entities stand in bin (0, 0), at cells 6 and 9 across, so the bin alone cannot tell
    // them apart. The distance decides: 2047 is inside the radius of 2048 and 4096 is not.
    SimEntity& near = w.Place({}, Int3Position(5120 + 2047, 5120, 0));
    w.Place({}, Int3Position(5120 + 4096, 5120, 0));
    // The world's own tick has to reach the cell map, since the adds queued by Place are filed
    // only at a tick.
    w.world->Tick();
    EXPECT_EQ(w.world->FindEntitiesInCircle(Int3Position(5120, 5120, 0), 2048), std::vector<SimEntity*>{&near});
}

} // namespace WorldCellMapTests
} // namespace Veltor::Common
