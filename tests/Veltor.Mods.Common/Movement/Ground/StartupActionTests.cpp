/*
 * Creates units with different GroundMoverStart values and checks the chain of child actions that
 * their EntityCreationAction builds. A start position puts a ReturnToCellAction at the head of the
 * chain, and listed cells add scanning moves behind it. The tests take the creation action from
 * the new unit, keep it alive through a shared pointer and tick the world before they read its
 * children. From there they follow the chain either as class names or as the target lines it would
 * draw.
 */
#include "Veltor.Mods.Common/Movement/Ground/EntityCreationAction.h"

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/FallRateSettings.h"
#include "Veltor.Mods.Common/Movement/FallingComponent.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/ReturnToCellAction.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Common {
namespace StartupActionTests {

using Testing::GroundWorld;

// The class names of a chain from its head, finished actions included.
std::vector<std::string> Names(const std::shared_ptr<EntityAction>& head) {
    // An empty chain gives an empty list, so a null head needs no check by the caller.
    std::vector<std::string> names;
    for (EntityAction* a = head.get(); a != nullptr; a = a->Next().get()) names.emplace_back(a->Type().Name());
    return names;
}

// Runs the listing to its end and copies the lines, so a test can compare them after the action
// has moved on.
std::vector<TargetLineNode> LinesOf(const std::shared_ptr<EntityAction>& action, const SimEntity& entity) {
    std::vector<TargetLineNode> lines;
    for (const TargetLineNode& line : TargetLineNodesOf(action, entity)) lines.push_back(line);
    return lines;
}

TEST(StartupAction, PlacementWaitAndCellMovesFollowTheCreationValues) {
    const std::vector<PackedCell> cells{PackedCell(3, 3), PackedCell(4, 4)};
    struct Case {
        const char* what;
        bool position;
        int32_t delay;
        std::optional<std::vector<PackedCell>> cells;
        std::vector<std::string> children, placement;
    };
    // The delay sits in a different place depending on the position. Without one, the wait is a
    // child of the creation action itself; with one, it moves inside the placement, ahead of the
    // slide, and the outer chain starts with ReturnToCellAction.
    const Case cases[] = {
        {"nothing", false, 0, std::nullopt, {}, {}},
        {"an empty list", false, 0, std::vector<PackedCell>{}, {}, {}},
        {"a delay", false, 3, std::nullopt, {"WaitTicksAction"}, {}},
        {"cells", false, 0, cells, {"ScanAndAttackAction", "ScanAndAttackAction"}, {}},
        {"a delay and a cell",
         false,
         2,
         std::vector<PackedCell>{PackedCell(3, 3)},
         {"WaitTicksAction", "ScanAndAttackAction"},
         {}},
        {"a position", true, 0, std::nullopt, {"ReturnToCellAction"}, {"LinearMoveAction"}},
        {"a position, a delay and cells",
         true,
         2,
         cells,
         {"ReturnToCellAction", "ScanAndAttackAction", "ScanAndAttackAction"},
         {"WaitTicksAction", "LinearMoveAction"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroundWorld w;
        GroundMoverStart start;
        // The unit appears 1024 units, one cell width, beside its slot, which leaves the placement
        // a distance to slide.
        if (c.position) start.CenterPosition = w.Map().SlotCentre(PackedCell(2, 2), 0) + Int3Offset(1024, 0, 0);
        start.CreationDelay = c.delay;
        start.Cells = c.cells;
        SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2), {}, start);
        std::shared_ptr<EntityAction> creation = unit->CurrentAction();
        // The test is on the optional, not on the list in it: an empty list still makes a creation
        // action, one without children, while a missing list with no delay and no position makes
        // none.
        if (!c.position && c.delay == 0 && !c.cells) {
            EXPECT_EQ(creation, nullptr);
            continue;
        }
        // An assertion, because the lines below dereference the action.
        ASSERT_NE(dynamic_cast<EntityCreationAction*>(creation.get()), nullptr);
        w.Tick();
        EXPECT_EQ(Names(creation->ChildHead()), c.children);
        if (c.position) {
            auto* placement = dynamic_cast<ReturnToCellAction*>(creation->ChildHead().get());
            ASSERT_NE(placement, nullptr);
            EXPECT_EQ(Names(placement->ChildHead()), c.placement);
            // It holds its cell at once while it is still drawn where it appeared.
            EXPECT_EQ(GroundWorld::MoverOf(unit).ToCell(), PackedCell(2, 2));
        }
    }
}

TEST(StartupAction, EachListedCellIsAScanningMoveWithinOneCellInTheStartUpColour) {
    GroundWorld w;
    GroundMoverStart start;
    start.Cells = std::vector<PackedCell>{PackedCell(4, 2), PackedCell(4, 4)};
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2), {}, start);
    std::shared_ptr<EntityAction> creation = unit->CurrentAction();
    w.Tick();
    std::vector<PackedCell> lineCells;
    // The walk goes along the sibling chain, so the lines are collected in the order in which the
    // cells were listed, and the comparison below checks that order too.
    for (EntityAction* scan = creation->ChildHead().get(); scan != nullptr; scan = scan->Next().get())
        for (const TargetLineNode& line : LinesOf(scan->shared_from_this(), *unit)) {
            EXPECT_EQ(line.Colour, ArgbColor(0xFFFF4500));
            lineCells.push_back(*line.Target.Cell());
        }
    EXPECT_EQ(lineCells, start.Cells);
    // The first one runs its move already.
    auto move = std::dynamic_pointer_cast<GroundMoveAction>(creation->ChildAction()->ChildAction());
    // Two levels down: the creation action's running child is the scan, and the scan's running
    // child is the move.
    ASSERT_NE(move, nullptr);
    // 1024 is one cell width, so the move may end beside its destination.
    EXPECT_EQ(move->Range(), WorldLength(1024));
    EXPECT_EQ(move->LineColour(), ArgbColor(0xFFFF4500));
    EXPECT_EQ(move->Destination(), PackedCell(4, 2));
    // A cell taken meanwhile gives way to the nearest one the entity can enter.
    EXPECT_TRUE(move->EvaluatesNearestCell());
    // The start-up action lists what its running child lists.
    EXPECT_EQ(creation->Targets().size(), move->Targets().size());
    EXPECT_FALSE(creation->Targets().empty());
    // The limit of 200 ticks keeps a unit that never arrives from hanging the test; the idle check
    // after the loop then fails instead.
    for (int32_t i = 0; i < 200 && !unit->IsIdle(); ++i) w.Tick();
    EXPECT_TRUE(unit->IsIdle());
    EXPECT_TRUE(creation->Targets().empty());
    // The last move may stop short by its range, so the exact cell is not fixed. Ending on (3, 3),
    // for example, gives 1 + 1 = 2 and passes.
    EXPECT_LE(std::abs(unit->Location().X() - 4) + std::abs(unit->Location().Y() - 4), 2);
}

TEST(StartupAction, ItShowsTheLinesOfTheChildrenStillToRun) {
    GroundWorld w;
    GroundMoverStart start;
    start.Cells = std::vector<PackedCell>{PackedCell(4, 2), PackedCell(4, 4)};
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2), {}, start);
    std::shared_ptr<EntityAction> creation = unit->CurrentAction();
    // Lists afresh on each call, so the same helper shows the chain before the first walk ends,
    // after it, and after the cancel.
    auto cellsOfLines = [&] {
        std::vector<PackedCell> cells;
        for (const TargetLineNode& line : LinesOf(creation, *unit)) cells.push_back(*line.Target.Cell());
        return cells;
    };
    w.Tick();
    EXPECT_EQ(cellsOfLines(), start.Cells);
    // Both children are held by shared pointers, so their state can still be read once the chain
    // has gone past them.
    const std::shared_ptr<EntityAction> first = creation->ChildHead();
    ASSERT_NE(first, nullptr);
    const std::shared_ptr<EntityAction> second = first->Next();
    ASSERT_NE(second, nullptr);
    // Stops on the tick in which the first walk is done, while the second still has its line to
    // show.
    for (int32_t i = 0; i < 200 && first->State() != EntityActionState::Done; ++i) w.Tick();
    EXPECT_EQ(cellsOfLines(), std::vector<PackedCell>{PackedCell(4, 4)}) << "the finished walk is passed over";
    second->Cancel(*unit, false);
    EXPECT_TRUE(cellsOfLines().empty()) << "a cancelling walk shows nothing";
}

TEST(StartupAction, ThePlacementChoosesItsSlot) {
    struct Case {
        const char* what;
        bool sharesCells;
        std::optional<uint8_t> slot; // none: the creation named no slot
        uint8_t freeSlots;
        uint8_t expected; // 255: the grid's default slot
    };
    // The first row has five free slots and still expects 0, because a mover that does not share
    // cells takes the whole cell. The last two rows differ in the number of free slots alone and
    // must agree on the default.
    const Case cases[] = {{"no slots: the whole cell", false, std::nullopt, 5, 0},
                          {"named: kept", true, 3, 5, 3},
                          {"chosen: the free preferred one", true, std::nullopt, 5, 255},
                          {"chosen, none free: the default", true, std::nullopt, 0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroundWorld w(c.sharesCells);
        w.occupancy.slotCount = c.freeSlots;
        GroundMoverStart start;
        start.Slot = c.slot;
        // A position has to be given for there to be a placement at all. The offset of 200 and 100
        // is below the half width of 512, so the point stays inside cell (3, 3).
        start.CenterPosition = w.Map().CellCentre(PackedCell(3, 3)) + Int3Offset(200, 100, 0);
        SimEntity* unit = w.Unit(w.viewer, PackedCell(3, 3), {}, start);
        std::shared_ptr<EntityAction> creation = unit->CurrentAction();
        w.Tick();
        // The reference cast throws if the unit's action is of another type, while the pointer
        // cast gives null, which the assertion below catches.
        auto* placement =
            dynamic_cast<ReturnToCellAction*>(dynamic_cast<EntityCreationAction&>(*creation).Placement().get());
        ASSERT_NE(placement, nullptr);
        // The default slot belongs to the map's shape, so the marker 255 is replaced here, once a
        // world exists.
        const uint8_t expected = c.expected == 255 ? w.Map().Shape().DefaultSlot() : c.expected;
        EXPECT_EQ(placement->Slot(), expected);
        // The mover must hold the same slot that the placement is heading for.
        EXPECT_EQ(GroundWorld::MoverOf(unit).ToSlot(), expected);
    }
}

TEST(StartupAction, TheSlideTakesTheDistanceAtTheMoversSpeedAndOnlyAFlyingStartIsLowered) {
    for (const int32_t height : {0, 350}) {
        SCOPED_TRACE(height);
        GroundWorld w;
        w.moverConfig.Speed = 128;
        FallRateSettings settings;
        settings.FallRate = 100;
        std::vector<std::unique_ptr<Object>> parts;
        // The component is present in both rounds, so it is the height of the start, not the
        // component, that decides whether the unit is lowered.
        parts.push_back(std::make_unique<FallingComponent>(settings));
        GroundMoverStart start;
        const Int3Position slot = w.Map().SlotCentre(PackedCell(3, 3), 0);
        // Beside the slot on the ground; above it in the air.
        start.CenterPosition = height > 0 ? slot + Int3Offset(300, 0, height) : slot + Int3Offset(1024, 0, 0);
        SimEntity* unit = w.Unit(w.viewer, PackedCell(3, 3), std::move(parts), start);
        std::shared_ptr<EntityAction> creation = unit->CurrentAction();
        w.Tick();
        auto* placement =
            dynamic_cast<ReturnToCellAction*>(dynamic_cast<EntityCreationAction&>(*creation).Placement().get());
        ASSERT_NE(placement, nullptr);
        // The fall runs first; the placement's own tick follows it.
        const std::vector<std::string> lowered{"FallToGroundAction"};
        const std::vector<std::string> plain{"LinearMoveAction"};
        EXPECT_EQ(Names(placement->ChildHead()), height > 0 ? lowered : plain);
        // The falling round ends with the check of its first child; the tick count below is for
        // the slide along the ground.
        if (height > 0) continue;
        // 1024 at 128 a tick: eight ticks of the slide, the first in the tick
        // of the placement.
        int32_t ticks = 1;
        // The count starts at 1 for the tick already run, and the slot must not be reached before
        // the last one: 128 after the first tick, 896 after the seventh, 1024 after the eighth.
        while (!unit->IsIdle() && ticks < 50) {
            EXPECT_NE(unit->CenterPosition(), slot);
            w.Tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, 8);
        EXPECT_EQ(unit->CenterPosition(), slot);
    }
}

} // namespace StartupActionTests
} // namespace Veltor::Common
