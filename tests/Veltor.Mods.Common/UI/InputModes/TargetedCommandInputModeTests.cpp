/*
 * Drives the mode that sends a command from a group of subjects to the entity under the pointer,
 * checking what a click sends, which cursor shows and when the mode ends. Each scene owns a small
 * world with a renderer, places units at fixed pixels, enters the mode with chosen subjects and
 * then clicks, asks for the cursor or changes the selection. The world owns the active mode, so
 * the tests look it up again after each step that may have ended it.
 */
#include "Veltor.Mods.Common/UI/InputModes/TargetedCommandInputMode.h"

#include "Veltor.Mods.Common/UI/InGame/CommandBarWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TargetedCommandInputModeTests {

using namespace CommandBarTesting;
using Mode = TargetedCommandInputMode;

struct TargetedScene {
    TargetedScene() : w({}, BarKinds()) {}

    // The subjects are handed over as shared pointers, so the units must already be owned by one.
    // The returned pointer does not own the mode and is good only while that mode stays active.
    Mode* Enter(const std::vector<SimEntity*>& subjects, int32_t button = 1) {
        Mode::Subjects shared;
        for (SimEntity* e : subjects) shared.push_back(e->shared_from_this());
        return w.SetMode(std::make_unique<Mode>(std::move(shared), "Guard", "guard", button));
    }
    // The pixel is a world pixel. It is turned into a scaled screen position for the input and
    // into a cell for the mode, so the three describe the same spot.
    std::optional<std::string> CursorAt(Int2Pair pixel, PointerButtons button = PointerButtons::Left) {
        PointerInput input;
        input.Buttons = button;
        input.Position = w.renderer->Viewport().WorldToScreenScaled(pixel);
        const PackedCell cell = w.World().Map()->CellOfPosition(w.renderer->WorldPosition(pixel));
        return w.Unsynced([&] { return w.Mode()->CursorAt(w.World(), cell, pixel, input); });
    }
    // Null when another kind of mode is active, which is how the tests see that this one has
    // ended.
    Mode* Active() const { return TypeCast<Mode>(w.World().InputMode()); }

    Veltor::Testing::PointerWorld w;
};

TEST(TargetedCommandInputMode, AClickSendsTheCommandToTheClickedEntityForTheOtherSubjects) {
    struct Case {
        int subjects;          // the first n of a, b
        int target;            // 0 a, 1 b, 2 c (no subject), 3 the ground
        PointerButtons button; // 1 issues
        ModifierKeys modifiers;
        std::vector<int> receivers; // empty with no command expected: see sends
        bool sends;
        bool modeStays;
    };
    const PointerButtons left = PointerButtons::Left, right = PointerButtons::Right;
    const ModifierKeys none = ModifierKeys::None, shift = ModifierKeys::Shift;
    const std::vector<Case> cases = {
        {2, 2, left, none, {0, 1}, true, false},
        {2, 0, left, none, {1}, true, false}, // the clicked subject is left out
        {1, 0, left, none, {}, true, false},
        {2, 2, left, shift, {0, 1}, true, true},  // Shift queues and keeps the mode
        {2, 2, right, none, {0, 1}, true, false}, // another button ends the mode, yet sends
        {2, 2, right, shift, {0, 1}, true, false},
        {2, 3, left, none, {}, false, true}, // nothing to pick: nothing happens
        {2, 3, right, none, {}, false, false},
        {0, 2, left, none, {}, true, false}, // no subjects: an empty list
    };
    for (const Case& c : cases) {
        // A new scene for each case, since a click may end the mode and a queued one may leave it
        // standing.
        TargetedScene scene;
        SimEntity* a = scene.w.Unit(scene.w.red, {300, 200}, "guard");
        SimEntity* b = scene.w.Unit(scene.w.red, {400, 200}, "guard");
        // This unit lacks the guard kind and serves as a target that is never among the subjects.
        SimEntity* other = scene.w.Unit(scene.w.red, {500, 200});
        const std::vector<SimEntity*> units = {a, b, other};
        std::vector<SimEntity*> subjects(units.begin(), units.begin() + c.subjects);
        scene.Enter(subjects);
        // Targets 0 to 2 map to the units' pixels, so target 1 gives 300 + 100 * 1 = 400, where b
        // stands. Target 3 is a spot with no unit.
        const Int2Pair at = c.target == 3 ? Int2Pair{700, 500} : Int2Pair{300 + 100 * c.target, 200};
        const std::vector<CommandRecord> commands = scene.w.Click(at, c.button, c.modifiers);
        const std::string label = fmt::format("subjects {} target {} button {} modifiers {}", c.subjects, c.target,
                                              static_cast<int32_t>(c.button), static_cast<int32_t>(c.modifiers));
        EXPECT_EQ(scene.Active() != nullptr, c.modeStays) << label;
        if (!c.sends) {
            EXPECT_TRUE(commands.empty()) << label;
            continue;
        }
        ASSERT_EQ(commands.size(), 1u) << label;
        const CommandRecord& command = commands[0];
        EXPECT_EQ(command.Name(), "Guard");
        // The command has no single subject; its receivers travel in the entity list.
        EXPECT_EQ(command.Subject(), nullptr);
        EXPECT_EQ(command.Target().Kind(), TargetKind::Entity) << label;
        // Indexing by the target is in range because the ground cases, with target 3, send nothing
        // and have left the loop body above.
        EXPECT_EQ(command.Target().TargetEntity().get(), units[c.target]) << label;
        EXPECT_EQ(command.Queued(), c.modifiers == shift) << label;
        std::vector<SimEntity*> receivers;
        // A command without an entity list counts the same as one with an empty list, which the
        // cases without receivers rely on.
        if (command.Entities() != nullptr)
            for (const auto& e : *command.Entities()) receivers.push_back(e.get());
        std::vector<SimEntity*> expected;
        for (int i : c.receivers) expected.push_back(units[i]);
        EXPECT_EQ(receivers, expected) << label;
    }
}

TEST(TargetedCommandInputMode, ShiftClicksSendOneCommandEachAndKeepTheMode) {
    TargetedScene scene;
    SimEntity* a = scene.w.Unit(scene.w.red, {300, 200}, "guard");
    scene.w.Unit(scene.w.red, {400, 200});
    scene.w.Unit(scene.w.red, {500, 200});
    scene.Enter({a});
    EXPECT_EQ(scene.w.Click({400, 200}, PointerButtons::Left, ModifierKeys::Shift).size(), 1u);
    EXPECT_EQ(scene.w.Click({500, 200}, PointerButtons::Left, ModifierKeys::Shift).size(), 1u);
    EXPECT_NE(scene.Active(), nullptr);
    // The click without Shift still sends its own command before the mode ends.
    EXPECT_EQ(scene.w.Click({400, 200}, PointerButtons::Left).size(), 1u);
    EXPECT_EQ(scene.Active(), nullptr);
}

TEST(TargetedCommandInputMode, TheCursorShowsWhetherTheEntityUnderThePointerMayBePicked) {
    TargetedScene scene;
    SimEntity* a = scene.w.Unit(scene.w.red, {300, 200}, "guard");
    SimEntity* b = scene.w.Unit(scene.w.red, {400, 200}, "guard");
    scene.w.Unit(scene.w.blue, {500, 200});
    const std::string blocked(Mode::BlockedCursor);
    scene.Enter({a});
    EXPECT_EQ(scene.CursorAt({300, 200}, PointerButtons::Left), blocked) << "the only subject";
    EXPECT_EQ(scene.CursorAt({400, 200}, PointerButtons::Left), "guard");
    EXPECT_EQ(scene.CursorAt({500, 200}, PointerButtons::Left), blocked) << "not allied";
    EXPECT_EQ(scene.CursorAt({700, 500}, PointerButtons::Left), blocked) << "nothing";
    scene.Enter({a, b});
    // With a as the only subject nobody would be left to receive the command, so the cursor was
    // blocked. Now b remains. The cursor is stricter than the click, which in the table above
    // sends an empty list for a sole subject.
    EXPECT_EQ(scene.CursorAt({300, 200}, PointerButtons::Left), "guard") << "one of several subjects";
    scene.Enter({});
    // Without subjects the mode names no cursor at all, which differs from the blocked one.
    EXPECT_EQ(scene.CursorAt({400, 200}, PointerButtons::Left), std::nullopt);
}

TEST(TargetedCommandInputMode, TheSubjectsFollowTheSelection) {
    TargetedScene scene;
    SimEntity* guard = scene.w.Unit(scene.w.red, {300, 200}, "guard");
    SimEntity* plain = scene.w.Unit(scene.w.red, {400, 200});
    SimEntity* fighter = scene.w.Unit(scene.w.red, {500, 200}, "fighter");
    // The mode starts without subjects, so the one found later can come only from the selection.
    Mode* mode = scene.Enter({});
    scene.w.Select({plain, guard, fighter});
    ASSERT_EQ(scene.Active(), mode) << "the selection tells the mode";
    ASSERT_EQ(mode->SubjectEntities().size(), 1u);
    EXPECT_EQ(mode->SubjectEntities()[0].get(), guard);
    // Neither of these units qualifies, so the subject list would become empty. The mode then
    // gives way to the selection mode.
    scene.w.Select({plain, fighter});
    EXPECT_EQ(scene.Active(), nullptr) << "no subject that moves ends the mode";
    EXPECT_NE(TypeCast<SelectionCommandInputMode>(scene.w.World().InputMode()), nullptr);
}

} // namespace TargetedCommandInputModeTests
} // namespace Veltor::Common
