// The area command input: who takes part, which button acts, the area
// command it gives, when it ends by itself and which tile each cell shows.

#include "Veltor.Mods.Common/UI/InputModes/AreaCommandInput.h"

#include "Veltor.Game/Application/PassiveInputMode.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Commands/AreaCellMarks.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommand.h"
#include "Veltor.Mods.Common/Commands/CellTargetRule.h"

#include "TestSupport/Content/MemoryPackage.h"

#include "Veltor.Mods.Common/Commands/CommandFakes.h"
#include "Veltor.Mods.Common/Movement/GroundWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace AreaCommandInputTests {

// Stands in for a world component that marks cells, with a fixed list given at construction.
class MarkedCells final : public Object, public AreaCellMarks {
public:
    explicit MarkedCells(std::vector<PackedCell> cells) : cells_(std::move(cells)) {}
    bool MarksCell(PackedCell cell) const override {
        return std::find(cells_.begin(), cells_.end(), cell) != cells_.end();
    }
    // The interface has to be declared in the type description as well as in the class's base
    // list, so that lookups through TypeInfo can find this object as an AreaCellMarks.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MarkedCells>("TestMarkedCells").Interface<AreaCellMarks>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<PackedCell> cells_;
};

// Two workers of the local player on the 8 x 8 map (cells 1..6 inside),
// explored everywhere, with the passive mode as the world's default and
// (5, 5) marked.
struct AreaCommandInputTest : ::testing::Test {
    AreaCommandInputTest()
        : w(false, false, {[] { return std::make_unique<MarkedCells>(std::vector<PackedCell>{PackedCell(5, 5)}); }}) {
        w.visibility->ExploreAll();
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
        // The manifest below names PassiveInputMode as the default, and the creator can build it
        // only if this registry knows the type.
        registry.AddModule(TypeRegistry::EngineModuleName, [](TypeRegistry& r) { r.Add<PassiveInputMode>(); });
        manifest = std::make_unique<ContentManifest>(
            "p",
            Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"
                                                               "DefaultInputMode: PassiveInputMode\n"}}),
            "manifest.yaml");
        creator = std::make_unique<ObjectCreator>(*manifest, registry);
        // Must come before any area input ends, since the world then falls back to this default
        // mode.
        w.World().UseDefaultInputMode(*manifest, *creator);
        // The world is handed the fixture's settings object, so a test can swap the mouse buttons
        // later by setting a field.
        w.World().UseGameSettings(settings);
        first = Worker(PackedCell(2, 2));
        second = Worker(PackedCell(4, 4));
        // Both start-area commands, the second joining the first's input.
        const CommandTarget start = CommandTarget::Cell(w.Map(), PackedCell(2, 3), 0);
        Unsynced([&] {
            // The first Begin creates the input and the second finds it active and adds its
            // entity, so both workers share one mode. Each worker also receives its own start
            // command.
            for (SimEntity* e : {first, second}) {
                const CommandRecord record = e->Get<CellTargetCommand>().BeginBand(*e, start, true);
                AreaCommandInput::Begin(w.World(), *e, record);
                e->DeliverCommand(record);
            }
        });
    }
    // Each worker has the command component, built from the shared config, and a fake follow-up
    // that gives it something to do after the command.
    SimEntity* Worker(PackedCell cell) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<CellTargetCommand>(config));
        parts.push_back(std::make_unique<Testing::FakeFollowUp>());
        return w.Unit(w.viewer, cell, std::move(parts));
    }
    template <class F>
    void Unsynced(F&& f) {
        UnsyncedRegion::Run(false, &w.World(), std::forward<F>(f));
    }
    // Null when another mode is active, which is how the tests see that the area input has ended.
    AreaCommandInput* Mode() { return dynamic_cast<AreaCommandInput*>(w.World().InputMode()); }
    // Needs an active area input, as the mode is used without a null check. The records are copied
    // out, so they stay usable even when the press ends the mode.
    std::vector<CommandRecord> Press(PointerButtons button, PackedCell cell) {
        PointerInput input;
        input.Kind = PointerEventKind::Down;
        input.Buttons = button;
        std::vector<CommandRecord> commands;
        // Fetched once, before the press, because a leaving press replaces the world's mode.
        AreaCommandInput* mode = Mode();
        Unsynced([&] {
            for (const CommandRecord& c : mode->Order(w.World(), cell, Int2Pair{}, input)) commands.push_back(c);
        });
        return commands;
    }

    Testing::GroundWorld w;
    CellTargetCommandConfig config;
    GameSettings settings;
    TypeRegistry registry;
    std::unique_ptr<ContentManifest> manifest;
    std::unique_ptr<ObjectCreator> creator;
    SimEntity* first = nullptr;
    SimEntity* second = nullptr;
};

TEST_F(AreaCommandInputTest, TheActingButtonGivesOneAreaCommandForEveryEntityAndTheOtherLeaves) {
    struct Case {
        bool swapped;
        PointerButtons acting, leaving;
    };
    // Without swapping, the right button acts and the left one leaves; with swapping the roles
    // change places. Both cases run in one world, one after the other.
    for (const Case c : {Case{false, PointerButtons::Right, PointerButtons::Left},
                         Case{true, PointerButtons::Left, PointerButtons::Right}}) {
        SCOPED_TRACE(c.swapped);
        settings.SwapMouseButtons = c.swapped;
        // The leaving press of the first round ended the input, so the second round starts a new
        // one, holding only the first worker.
        if (Mode() == nullptr)
            Unsynced(
                [&] { w.World().SetInputMode(std::make_unique<AreaCommandInput>(*first, PackedCell(2, 3), true)); });
        ASSERT_NE(Mode(), nullptr);
        // In the first round the second worker already takes part, and adding it again must not
        // enlarge the group: the size checked below is 2 in both rounds.
        Mode()->AddEntity(*second);
        // The middle button neither acts nor leaves, whatever the swap setting.
        EXPECT_TRUE(Press(PointerButtons::Middle, PackedCell(5, 3)).empty());

        const std::vector<CommandRecord> commands = Press(c.acting, PackedCell(5, 3));
        ASSERT_EQ(commands.size(), 1u);
        const CommandRecord& area = commands.front();
        EXPECT_EQ(area.Name(), CellTargetCommand::BandCommand);
        // One record stands for the whole group: the first entity is its subject, and the group
        // lists both workers in joining order.
        EXPECT_EQ(area.Subject().get(), first);
        ASSERT_NE(area.SubjectGroup(), nullptr);
        EXPECT_EQ(area.SubjectGroup()->size(), 2u);
        EXPECT_EQ(area.SubjectGroup()->back().get(), second);
        // The extra cell holds the corner where the area began, (2, 3), while the target holds the
        // pressed corner, (5, 3).
        EXPECT_EQ(area.ExtraCell(), PackedCell(2, 3));
        EXPECT_TRUE(area.Queued());
        EXPECT_EQ(area.Target().CenterPosition(), w.Map().CellCentre(PackedCell(5, 3)));
        ASSERT_NE(Mode(), nullptr) << "acting keeps the input";

        // Leaving gives no command, and Mode is null afterwards because the default mode has taken
        // over.
        EXPECT_TRUE(Press(c.leaving, PackedCell(5, 3)).empty());
        EXPECT_EQ(Mode(), nullptr);
    }
}

TEST_F(AreaCommandInputTest, ASecondStartJoinsAndTheAreaCommandCarriesTheStartCellToEachEntity) {
    ASSERT_NE(Mode(), nullptr);
    EXPECT_EQ(Mode()->Entities().size(), 2u);
    const std::vector<CommandRecord> commands = Press(PointerButtons::Right, PackedCell(5, 3));
    ASSERT_EQ(commands.size(), 1u);
    for (SimEntity* e : {first, second}) {
        // The group record is turned into one record per entity by replacing its subject; the
        // start cell travels along in the extra cell.
        e->DeliverCommand(CommandRecord::WithSubject(commands.front(), e->shared_from_this()));
        EXPECT_EQ(e->Get<CellTargetCommand>().StartCell(), PackedCell(2, 3));
        EXPECT_NE(e->CurrentAction(), nullptr);
    }
}

TEST_F(AreaCommandInputTest, TheInputEndsOnItsTickOnceNoEntityTakesPart) {
    // With both workers still taking part, a tick changes nothing.
    Unsynced([&] { Mode()->Tick(w.World()); });
    ASSERT_NE(Mode(), nullptr);
    // A change of owner is noticed only when the input ticks, so the entity count is checked after
    // the next one.
    second->ChangeOwner(w.enemy);
    Unsynced([&] { Mode()->Tick(w.World()); });
    ASSERT_NE(Mode(), nullptr);
    EXPECT_EQ(Mode()->Entities().size(), 1u) << "an entity the player no longer owns drops out";
    // Removing the last worker does not end the input by itself; it stays active until the tick
    // below finds nobody left.
    w.World().RemoveEntity(*first);
    EXPECT_NE(Mode(), nullptr);
    Unsynced([&] { Mode()->Tick(w.World()); });
    EXPECT_EQ(Mode(), nullptr);
}

TEST_F(AreaCommandInputTest, EachCellShowsTheTileOfWhatTheWorkCouldDoThere) {
    // The workers were built from this config and the change still reaches them, so from here on
    // only rock cells suit the command.
    config.TerrainTypes = {"Rock"};
    // (5, 5) is made rock too, so its terrain alone would give Valid. That it shows Marked proves
    // that the mark takes precedence.
    for (PackedCell rock : {PackedCell(4, 2), PackedCell(5, 5)}) w.SetRock(rock);
    struct Case {
        const char* what;
        PackedCell cell;
        AreaCommandInput::Tile tile;
    };
    // The playable cells run from 1 to 6, so x = 7 is off the map. (3, 3) was not turned into rock
    // and fails on terrain alone.
    const Case cases[] = {
        {"a free cell of the listed terrain", PackedCell(4, 2), AreaCommandInput::Tile::Valid},
        {"off the map", PackedCell(7, 2), AreaCommandInput::Tile::Invalid},
        {"a marked cell", PackedCell(5, 5), AreaCommandInput::Tile::Marked},
        {"a terrain the command refuses", PackedCell(3, 3), AreaCommandInput::Tile::Invalid},
    };
    for (const Case& c : cases) EXPECT_EQ(AreaCommandInput::TileAt(w.World(), *first, c.cell), c.tile) << c.what;
}

// Uses a plain world instead of the fixture, since the rule works without any input mode.
TEST(CellTargetRuleTest, ATerrainCellOnTheMapWithTheForceBitTargetsAndTheSecondBitQueues) {
    Testing::GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    CellTargetRule rule("Start", 5, "cursor");
    struct Case {
        PackedCell cell;
        int32_t modifiers;
        bool targets, queued;
    };
    // Bit 1 forces and bit 2 queues, independently: 3 sets both, while 2 alone is refused as a
    // target yet still counts as queued. (7, 7) has the force bit but lies outside the map.
    for (const Case c : {Case{PackedCell(3, 3), 1, true, false}, Case{PackedCell(3, 3), 3, true, true},
                         Case{PackedCell(3, 3), 2, false, true}, Case{PackedCell(7, 7), 1, false, false}}) {
        // CanTarget takes the modifiers by non-const reference, so each case passes its own copy.
        int32_t modifiers = c.modifiers;
        std::string cursor;
        EXPECT_EQ(rule.CanTarget(*unit, CommandTarget::Cell(w.Map(), c.cell, 0), modifiers, cursor), c.targets);
        if (c.cell != PackedCell(7, 7)) {
            EXPECT_EQ(rule.IsQueued(), c.queued);
            EXPECT_EQ(cursor, "cursor");
        }
    }
    int32_t modifiers = 1;
    std::string cursor;
    // Even with the force bit set, an entity is no target; only terrain cells are.
    EXPECT_FALSE(rule.CanTarget(*unit, CommandTarget::Entity(unit->shared_from_this()), modifiers, cursor));
    EXPECT_EQ(rule.Priority(), 5);
}

} // namespace AreaCommandInputTests
} // namespace Veltor::Common
