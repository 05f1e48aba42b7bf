/*
 * Tests the modes in which a click on a suitable entity gives a command instead of a normal
 * selection. Small subclasses decide which entities are suitable, and a hit source passed to the
 * constructor says which entities lie under the pointer. ClickScene puts units at known pixels,
 * sends pointer input to the active mode and collects the commands. The main rule is that a click
 * giving a command keeps the mode active, while one giving none ends it. The allied mode is tested
 * with units of the player, an ally and an enemy.
 */
#include "Veltor.Mods.Common/UI/InputModes/AlliedClickCommandMode.h"
#include "Veltor.Mods.Common/UI/InputModes/ClickCommandCursorMode.h"
#include "Veltor.Mods.Common/UI/InputModes/ClickCommandSelectMode.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"

#include "Veltor.Mods.Common/UI/InGame/CommandBarWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ClickCommandModeTests {

using namespace CommandBarTesting;
using Veltor::Testing::PointerWorld;

// Suitability depends on the descriptor's name alone, so a test picks it by the kind of unit it
// creates.
bool IsGuard(const SimEntity& entity) { return entity.Descriptor()->Name() == "guard"; }

// The hits are the selectable entities under the pointer.
EntityClickCommandMode::HitSource Hits() {
    // Hits are found from the pointer's screen position, which is why the scene has to fill in
    // Position and not just pass a cell.
    return [](SimulationWorld& world, const PointerInput& input) {
        return CommandInputMode::SelectableUnderPointer(world, input);
    };
}

class GuardSelectMode final : public ClickCommandSelectMode {
public:
    GuardSelectMode() : ClickCommandSelectMode("Wake", Hits()) {}

protected:
    bool HasSuitableComponent(const SimEntity& entity) const override { return IsGuard(entity); }
    // Returning no cursor for other commands leaves the choice to the base class.
    std::optional<std::string> CursorForCommand(const CommandRecord& command) const override {
        return command.Name() == "Wake" ? std::optional<std::string>("wake") : std::nullopt;
    }
};

// Overrides no cursor, so the tests see the base class's own command and blocked cursors.
class GuardCursorMode final : public ClickCommandCursorMode {
public:
    GuardCursorMode() : ClickCommandCursorMode("Wake", Hits()) {}

protected:
    bool HasSuitableComponent(const SimEntity& entity) const override { return IsGuard(entity); }
};

// Both units belong to red and stand 100 pixels apart, so a click at one's position does not hit
// the other.
struct ClickScene {
    ClickScene() : w({}, BarKinds()) {
        guard = w.Unit(w.red, {300, 200}, "guard");
        plain = w.Unit(w.red, {400, 200});
    }
    // Takes a world pixel and derives the other two forms from it, the scaled screen position for
    // hit tests and the map cell, so that all three agree.
    std::vector<CommandRecord> Send(PointerEventKind kind, PointerButtons button, Int2Pair pixel,
                                    ModifierKeys modifiers = ModifierKeys::None) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = button;
        input.Modifiers = modifiers;
        input.Position = w.renderer->Viewport().WorldToScreenScaled(pixel);
        const PackedCell cell = w.World().Map()->CellOfPosition(w.renderer->WorldPosition(pixel));
        return w.Unsynced([&] {
            std::vector<CommandRecord> commands;
            // Copies the records while still inside the unsynchronised region, since going through
            // the order is what runs the mode.
            for (const CommandRecord& c : w.Mode()->Order(w.World(), cell, pixel, input)) commands.push_back(c);
            return commands;
        });
    }
    // Asks for the cursor without sending a click, so it leaves the mode as it was.
    std::optional<std::string> CursorAt(Int2Pair pixel, PointerButtons button = PointerButtons::Left) {
        PointerInput input;
        input.Buttons = button;
        input.Position = w.renderer->Viewport().WorldToScreenScaled(pixel);
        const PackedCell cell = w.World().Map()->CellOfPosition(w.renderer->WorldPosition(pixel));
        return w.Unsynced([&] { return w.Mode()->CursorAt(w.World(), cell, pixel, input); });
    }
    template <class M>
    bool Active() const {
        return TypeCast<M>(w.World().InputMode()) != nullptr;
    }

    PointerWorld w;
    SimEntity* guard;
    SimEntity* plain;
};

TEST(ClickCommandSelectMode, AClickWithoutACommandEndsTheModeAndSelects) {
    ClickScene scene;
    scene.w.SetMode(std::make_unique<GuardSelectMode>());
    std::vector<CommandRecord> commands = scene.Send(PointerEventKind::Down, PointerButtons::Left, {300, 200});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Name(), "Wake");
    EXPECT_EQ(commands[0].Subject().get(), scene.guard);
    EXPECT_TRUE(scene.Active<GuardSelectMode>()) << "a command keeps the mode";
    // The guard was clicked but not selected: a click that commands does not also select.
    EXPECT_TRUE(scene.w.Selection().Selected().empty());

    // Only the primary press and the secondary release count.
    EXPECT_TRUE(scene.Send(PointerEventKind::Up, PointerButtons::Left, {300, 200}).empty());
    // A move with the button held over the other unit is ignored, so dragging neither commands nor
    // ends the mode.
    EXPECT_TRUE(scene.Send(PointerEventKind::Move, PointerButtons::Left, {400, 200}).empty());
    EXPECT_TRUE(scene.Active<GuardSelectMode>());

    // The plain unit is unsuitable, so the same press that would command a guard ends the mode
    // here and selects the unit instead.
    EXPECT_TRUE(scene.Send(PointerEventKind::Down, PointerButtons::Left, {400, 200}).empty());
    EXPECT_FALSE(scene.Active<GuardSelectMode>());
    EXPECT_EQ(scene.w.Selection().Selected(), std::vector<SimEntity*>{scene.plain});

    scene.w.SetMode(std::make_unique<GuardSelectMode>());
    // The selection still holds the plain unit from before; the size stays 1 because Shift does
    // not add the commanded guard.
    scene.Send(PointerEventKind::Down, PointerButtons::Left, {300, 200}, ModifierKeys::Shift);
    EXPECT_EQ(scene.w.Selection().Selected().size(), 1u) << "a command selects nothing";
    // Nothing is under the pointer at (700, 500). Without a command the click goes to selection,
    // where Shift keeps the existing unit.
    scene.Send(PointerEventKind::Down, PointerButtons::Left, {700, 500}, ModifierKeys::Shift);
    EXPECT_EQ(scene.w.Selection().Selected(), std::vector<SimEntity*>{scene.plain})
        << "Shift on the ground adds nothing";

    scene.w.SetMode(std::make_unique<GuardSelectMode>());
    // The secondary button counts on release, and even over a suitable guard it gives no command.
    // The selection is left alone as well.
    EXPECT_TRUE(scene.Send(PointerEventKind::Up, PointerButtons::Right, {300, 200}).empty());
    EXPECT_FALSE(scene.Active<GuardSelectMode>()) << "a secondary click ends the mode";
    EXPECT_EQ(scene.w.Selection().Selected(), std::vector<SimEntity*>{scene.plain});
}

TEST(ClickCommandSelectMode, TheCursorsSayWhetherAClickCommands) {
    ClickScene scene;
    scene.w.SetMode(std::make_unique<GuardSelectMode>());
    // The query passes the right button, yet the answer is the command cursor: the cursor shows
    // what a primary click would do, whatever is held.
    EXPECT_EQ(scene.CursorAt({300, 200}, PointerButtons::Right), "wake") << "asked as a primary click";
    EXPECT_EQ(scene.CursorAt({400, 200}, PointerButtons::Left), ClickCommandSelectMode::DefaultFallbackCursor);
    scene.w.SetMode(std::make_unique<GuardCursorMode>());
    EXPECT_EQ(scene.CursorAt({300, 200}, PointerButtons::Right), ClickCommandCursorMode::CommandCursor);
    EXPECT_EQ(scene.CursorAt({400, 200}, PointerButtons::Left), ClickCommandCursorMode::BlockedCursor);
}

TEST(ClickCommandSelectMode, ClickModesEndWithTheLocalParticipantsGame) {
    // Only outcome 0 means the participant is still playing. With 1 or 2 the mode ends, and it
    // does so on its tick, not when the outcome is set.
    for (const int32_t outcome : {0, 1, 2}) {
        ClickScene scene;
        scene.w.SetMode(std::make_unique<GuardCursorMode>());
        scene.w.red->SetOutcome(outcome);
        scene.w.Unsynced([&] { scene.w.Mode()->Tick(scene.w.World()); });
        EXPECT_EQ(scene.Active<GuardCursorMode>(), outcome == 0) << outcome;
    }
}

TEST(AlliedClickCommandMode, AnAlliedClickTellsTheParticipantAndGivesThePairedCommand) {
    using Mode = AlliedClickCommandMode;
    struct Case {
        const char* kind;
        bool own;
        ModifierKeys modifiers;
        std::vector<std::string> names;
        uint32_t data; // of the paired command
    };
    const std::string told(Mode::TargetCommandName), first(Mode::FirstCommandName), second(Mode::SecondCommandName);
    // A "paired" unit of the player gives two commands in this order, first the one for the
    // participant, then its own with data 11. A "second" unit gives only its own command with data
    // 22, and a plain unit gives none.
    const std::vector<Case> cases = {
        {"paired", true, ModifierKeys::None, {told, first}, 11},
        {"paired", true, ModifierKeys::Shift, {told, first}, 11},
        {"paired", false, ModifierKeys::None, {told}, 0}, // an ally's entity: only the participant is told
        {"second", true, ModifierKeys::None, {second}, 22},
        {"unit", true, ModifierKeys::None, {}, 0},
    };
    for (const Case& c : cases) {
        ClickScene scene;
        // Red and grey get the same mask so that the alliance holds from both sides; grey's unit
        // then counts as an ally's.
        scene.w.red->SetAlliedMask(1u | 4u);
        scene.w.grey->SetAlliedMask(1u | 4u);
        SimEntity* target = scene.w.Unit(c.own ? scene.w.red : scene.w.grey, {600, 300}, c.kind);
        scene.w.SetMode(std::make_unique<Mode>());
        // The cursor is read before the click, as a click without commands would end the mode and
        // leave nothing to ask.
        EXPECT_EQ(scene.CursorAt({600, 300}, PointerButtons::Right),
                  std::string(c.names.empty() ? Mode::BlockedCursor : Mode::CommandCursor))
            << c.kind;
        const std::vector<CommandRecord> commands =
            scene.Send(PointerEventKind::Down, PointerButtons::Left, {600, 300}, c.modifiers);
        std::vector<std::string> names;
        for (const CommandRecord& command : commands) names.push_back(command.Name());
        EXPECT_EQ(names, c.names) << c.kind;
        EXPECT_EQ(scene.Active<Mode>(), !c.names.empty()) << c.kind << ": a click without commands ends the mode";
        for (const CommandRecord& command : commands) {
            EXPECT_EQ(command.Target().TargetEntity().get(), target);
            // The telling command goes to the local participant's own entity with the clicked unit
            // as target, so the checks on data and queueing below do not apply to it.
            if (command.Name() == told) {
                EXPECT_EQ(command.Subject().get(), scene.w.red->ParticipantEntity());
                continue;
            }
            // The paired command has the clicked unit as both subject and target.
            EXPECT_EQ(command.Subject().get(), target);
            EXPECT_EQ(command.ExtraData(), c.data);
            // Shift queues the paired command but does not change which commands are given.
            EXPECT_EQ(command.Queued(), c.modifiers == ModifierKeys::Shift);
        }
    }

    // An enemy is no ally; a lost participant's entity takes nothing.
    ClickScene scene;
    // This scene sets no alliance, so blue's unit is refused although its kind would otherwise
    // give commands.
    scene.w.Unit(scene.w.blue, {600, 300}, "paired");
    scene.w.SetMode(std::make_unique<Mode>());
    EXPECT_TRUE(scene.Send(PointerEventKind::Down, PointerButtons::Left, {600, 300}).empty());
    scene.w.Unit(scene.w.red, {800, 300}, "paired");
    scene.w.red->SetOutcome(1);
    // The refused click ended the mode, so a new one is needed for the next check.
    scene.w.SetMode(std::make_unique<Mode>());
    // The unit is red's own and of a suitable kind; only the outcome set above makes the click
    // give nothing.
    EXPECT_TRUE(scene.Send(PointerEventKind::Down, PointerButtons::Left, {800, 300}).empty());
    scene.w.Unsynced([&] { scene.w.Mode()->Tick(scene.w.World()); });
    EXPECT_FALSE(scene.Active<Mode>());
}

} // namespace ClickCommandModeTests
} // namespace Veltor::Common
