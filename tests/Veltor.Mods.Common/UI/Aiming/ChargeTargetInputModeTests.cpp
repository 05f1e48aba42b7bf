/*
 * Drives a ChargeTargetInputMode inside the shared aiming world. A test builds a world, enters the
 * mode, then feeds it pointer events, ticks or cursor questions, and reads back the commands given
 * and whether the mode is still there. Mode() returning null is the sign that the mode has ended.
 * Settings and selection live in the world, so anything that entering should react to has to be
 * set up before Enter().
 */
#include "Veltor.Mods.Common/UI/Aiming/ChargeTargetInputMode.h"

#include "Veltor.Game/Settings/GameSettings.h"

#include "../../Abilities/AimingWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ChargeTargetInputModeTests {

// The shared aiming world, entering a ChargeTargetInputMode of the primary
// button.
class AimingWorld : public Testing::AimingWorld {
public:
    // The lambda captures this and reads t only when the base calls it to build the mode.
    void Enter() {
        Testing::AimingWorld::Enter([this] {
            return std::make_unique<ChargeTargetInputMode>(t.ability->CommandName, *t.manager, *t.ability,
                                                           ChargeTargetInputMode::PrimaryButton);
        });
    }
    // Hides the base's template so that the tests need not name the type. Ask again after each
    // event or tick instead of keeping the pointer, since either can end the mode.
    ChargeTargetInputMode* Mode() { return Testing::AimingWorld::Mode<ChargeTargetInputMode>(); }
    // Sets only the kind and the button; the position and motion keep the defaults of
    // PointerInput, so the cell alone says where the event happened.
    std::vector<CommandRecord> Input(PointerEventKind kind, PointerButtons button, PackedCell cell) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = button;
        return Testing::AimingWorld::Input(input, cell);
    }
};

TEST(ChargeTargetInputModeTest, OnePressGivesOneCommandAndEveryPressOrReleaseEndsTheMode) {
    struct Case {
        const char* Name;
        PointerEventKind Kind;
        PointerButtons Button;
        PackedCell Cell;
        bool Commands;
        // Kept apart from Commands because a press can end the mode without a command, as the
        // right button and the cell off the map do.
        bool Ends;
    };
    // Column 0 lies off the map, so (0, 4) fails where (3, 4) succeeds. Moves and scrolls neither
    // command nor end the mode, even with the left button held.
    const Case cases[] = {
        {"select press on the map", PointerEventKind::Down, PointerButtons::Left, PackedCell(3, 4), true, true},
        {"other button", PointerEventKind::Down, PointerButtons::Right, PackedCell(3, 4), false, true},
        {"off the map", PointerEventKind::Down, PointerButtons::Left, PackedCell(0, 4), false, true},
        {"select release", PointerEventKind::Up, PointerButtons::Left, PackedCell(3, 4), true, true},
        {"a move", PointerEventKind::Move, PointerButtons::Left, PackedCell(3, 4), false, false},
        {"a scroll", PointerEventKind::Scroll, PointerButtons::None, PackedCell(3, 4), false, false},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, because an earlier case may have ended its mode.
        AimingWorld a;
        a.Enter();
        const std::vector<CommandRecord> commands = a.Input(c.Kind, c.Button, c.Cell);
        EXPECT_EQ(a.Mode() == nullptr, c.Ends) << c.Name;
        // Has to stop the test on a mismatch: front() below is undefined on an empty list.
        ASSERT_EQ(commands.size(), c.Commands ? 1u : 0u) << c.Name;
        if (!c.Commands) continue;
        const CommandRecord& command = commands.front();
        EXPECT_EQ(command.Name(), a.t.ability->CommandName);
        EXPECT_EQ(command.Subject().get(), a.t.w.viewer->ParticipantEntity());
        EXPECT_EQ(command.Target().Cell(), PackedCell(3, 4));
        EXPECT_EQ(command.Target().SubCell(), 0);
        EXPECT_FALSE(command.Queued());
        EXPECT_TRUE(command.Silent());
        EXPECT_EQ(command.ExtraData(), 0u);
    }
}

TEST(ChargeTargetInputModeTest, TheModeLastsWhileItsTimerIsReady) {
    AimingWorld a;
    a.Enter();
    a.Unsynced([&] { a.Mode()->Tick(a.t.World()); });
    ASSERT_NE(a.Mode(), nullptr) << "ready";
    // Delivering the ability's own command uses up the charge, so the timer is no longer ready.
    // The next line checks this first; otherwise the second tick would prove nothing.
    a.t.w.viewer->ParticipantEntity()->DeliverCommand(a.t.Command(a.t.ability->CommandName, PackedCell(3, 4)));
    ASSERT_FALSE(a.t.Timer()->IsReady());
    a.Unsynced([&] { a.Mode()->Tick(a.t.World()); });
    EXPECT_EQ(a.Mode(), nullptr) << "charging again";

    AimingWorld gone;
    gone.Enter();
    // Taking the last kept entity out of the world takes the timer with it, so Tick meets a
    // missing timer instead of one that is still charging.
    gone.t.World().RemoveEntity(*gone.t.w.kept.back());
    ASSERT_EQ(gone.t.Timer(), nullptr);
    gone.Unsynced([&] { gone.Mode()->Tick(gone.t.World()); });
    EXPECT_EQ(gone.Mode(), nullptr) << "no timer";
}

TEST(ChargeTargetInputModeTest, TheCursorSaysWhetherTheCellIsOnTheMap) {
    AimingWorld a;
    a.Enter();
    PointerInput input;
    EXPECT_EQ(a.Mode()->CursorAt(a.t.World(), PackedCell(3, 4), {}, input), "ability");
    // Column 30 is past the map's far side, so the mode is still active but shows the blocked
    // cursor.
    EXPECT_EQ(a.Mode()->CursorAt(a.t.World(), PackedCell(30, 4), {}, input), "generic-blocked");
}

TEST(ChargeTargetInputModeTest, TheLeftButtonCommandStyleClearsTheSelection) {
    for (bool leftCommands : {false, true}) {
        AimingWorld a;
        // Written before Enter(), because the selection is cleared on entering and not by a later
        // click.
        a.settings.LeftButtonCommands = leftCommands;
        auto& selection = a.t.World().WorldEntity()->Get<SelectionSet>();
        // One entity is selected beforehand, so a size of 1 afterwards means that entering left
        // the selection alone.
        selection.Add(*a.t.w.kept.back());
        a.Enter();
        EXPECT_EQ(selection.SelectionSize(), leftCommands ? 0 : 1);
    }
}

} // namespace ChargeTargetInputModeTests
} // namespace Veltor::Common
