/*
 * Drives a drag control with made-up pointer events over a small world and checks what gets
 * selected, commanded, drawn and flashed. DragWorld holds the shared state: Send turns a world
 * pixel into a screen position and hands the event to the control, and the results are read back
 * from the selection, the issued commands and the recorded boxes and flash sequences. Input modes
 * are swapped on the world before the events are sent, so the same press, move and release can
 * mean a command, a selection or neither. The held modifiers and the widget root live outside the
 * fixture, which is why its destructor resets them. The last test uses the same world for the
 * selection queries and sends no events.
 */
#include "Veltor.Mods.Common/UI/WorldView/WorldDragControl.h"

#include "Veltor.Mods.Common/Combat/Targeting/AttackMoveConfig.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/UI/InputModes/AttackMoveInputMode.h"
#include "Veltor.Mods.Common/UI/InputModes/CellCommandInputMode.h"
#include "Veltor.Mods.Common/UI/InputModes/SelectionQueries.h"
#include "Veltor.Mods.Common/World/CommandTargetFlash.h"
#include "Veltor.Mods.Common/World/ForcedModifierInputMode.h"

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Services/WidgetRoot.h"

#include "Veltor.Mods.Common/World/PointerWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace WorldDragControlTests {

using Veltor::Testing::PointerWorld;

// Accepts any terrain target.
class GroundRule final : public CommandTargetRule {
public:
    // The tests pass "Move", which is both the command name they look for in Issued and the key
    // that MakeFlashConfig maps to the sequence "go". The "move" given to the base is the cursor
    // name that the cursor test expects back.
    explicit GroundRule(std::string name) : CommandTargetRule(std::move(name), 5, "move", true, true) {}
    // The cursor is written before the kind is looked at, so a refused target changes it too; the
    // return value alone tells whether the target was taken.
    bool CanTarget(const SimEntity&, const CommandTarget& target, int32_t&, std::string& pointer) override {
        pointer = Pointer();
        return target.Kind() == TargetKind::Terrain;
    }
};

// The pointer world with a drag control over it, a command feedback that
// counts what it shows, and the held modifiers reset afterwards.
struct DragWorld {
    // The two callbacks set up here capture this, so a DragWorld has to stay at the address where
    // it was built.
    explicit DragWorld(PointerWorld::UnitKinds moreKinds = {})
        : w({[this](EntityInitContext&) -> std::unique_ptr<Object> {
                // In place of a visible effect the callback keeps the sequence name, so a test can
                // tell which marker was chosen and how often it was shown.
                return std::make_unique<CommandTargetFlash>(
                    flashConfig, [this](SimulationWorld&, Int3Position, const std::string&, const std::string& sequence,
                                        const std::string&) { shown.push_back(sequence); });
            }},
            std::move(moreKinds)) {
        // Built in the body because it needs the renderer of the finished world. Tests that change
        // the settings do so after this point, and the control follows them without being made
        // again.
        control = std::make_shared<WorldDragControl>(*w.renderer);
        // Each box is recorded in drawing order instead of being drawn, so a test can compare its
        // corners and colour.
        control->DrawBox = [this](Float3Vector a, Float3Vector b, ArgbColor colour) {
            boxes.push_back({a, b, colour});
        };
    }
    // The body runs before the members are destroyed, so the widget root is reset while control
    // and world still exist. The box test leaves Ctrl held when its loop ends; without the reset
    // the next test would start with it.
    ~DragWorld() {
        SetCurrentModifiers(ModifierKeys::None);
        WidgetRoot::Instance().Reset();
    }
    // Static, because it runs as the initializer of flashConfig, before the rest of the fixture
    // exists.
    static CommandTargetFlashConfig MakeFlashConfig() {
        CommandTargetFlashConfig config;
        config.MarkerImage = "marker";
        config.MarkerPalette = "effect";
        config.MarkerSequences.Set("Move", "go");
        return config;
    }

    // Tests name places by world pixel, the same numbers they give to Unit, and need not know
    // where the viewport lies or how it is scaled.
    Int2Pair Screen(Int2Pair pixel) const { return w.renderer->Viewport().WorldToScreenScaled(pixel); }
    // Returns what the control answered, that is, whether it used the event.
    bool Send(PointerEventKind kind, PointerButtons button, Int2Pair pixel, ModifierKeys modifiers = ModifierKeys::None,
              int32_t taps = 1) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = button;
        input.Position = Screen(pixel);
        input.Modifiers = modifiers;
        input.TapCount = taps;
        // The outer region checks that the interface left the hash alone.
        return w.Unsynced([&] { return control->HandleMouse(input); });
    }
    // The move already ends at the release point, so the release itself brings no further
    // movement. The button is named on the release too, as the one let go, and the tap count goes
    // with all three events.
    void Drag(PointerButtons button, Int2Pair from, Int2Pair to, ModifierKeys modifiers = ModifierKeys::None,
              int32_t taps = 1) {
        Send(PointerEventKind::Down, button, from, modifiers, taps);
        Send(PointerEventKind::Move, button, to, modifiers, taps);
        Send(PointerEventKind::Up, button, to, modifiers, taps);
    }
    // A drag of no length: the move event is still sent, which is why a mode sees three events for
    // one click.
    void Click(PointerButtons button, Int2Pair at, ModifierKeys modifiers = ModifierKeys::None, int32_t taps = 1) {
        Drag(button, at, at, modifiers, taps);
    }
    std::vector<SimEntity*> Selected() const { return w.Selection().Selected(); }
    // Names in the order of issue, with repeats kept, so that two units ordered at once show up as
    // "Move" twice.
    std::vector<std::string> Issued() const {
        std::vector<std::string> names;
        for (const CommandRecord& c : w.manager.Issued) names.push_back(c.Name());
        return names;
    }

    // In the box test A matches the press and B the pointer's latest position, both in screen
    // pixels.
    struct Box {
        Float3Vector A, B;
        ArgbColor Colour;
    };
    // Members are built in this order and destroyed in reverse. The factory passed to w uses
    // flashConfig, and its callback writes to shown, so both must stay ahead of w; control refers
    // to the renderer inside w and must stay behind it.
    CommandTargetFlashConfig flashConfig = MakeFlashConfig();
    std::vector<std::string> shown;
    PointerWorld w;
    std::shared_ptr<WorldDragControl> control;
    std::vector<Box> boxes;
};

// Also covers the three ways a click changes the selection: it replaces it, adds to it with Shift,
// or empties it on open ground.
TEST(WorldDragControl, AClickWithinTheThresholdSelectsTheTopEntityAtTheReleasePoint) {
    DragWorld d;
    SimEntity* a = d.w.Unit(d.w.red, {300, 200});
    SimEntity* b = d.w.Unit(d.w.red, {400, 200});
    d.Click(PointerButtons::Left, {300, 200});
    EXPECT_EQ(d.Selected(), std::vector<SimEntity*>{a});
    EXPECT_FALSE(d.control->Dragging());
    d.Click(PointerButtons::Left, {400, 200}, ModifierKeys::Shift);
    EXPECT_EQ(d.Selected(), (std::vector<SimEntity*>{a, b})) << "Shift adds";
    // 20 pixels of movement is still a click, at the release point.
    d.Drag(PointerButtons::Left, {380, 200}, {400, 200});
    // No Shift on this one, so the pair selected before is replaced by the unit at the release
    // point.
    EXPECT_EQ(d.Selected(), std::vector<SimEntity*>{b});
    d.Click(PointerButtons::Left, {700, 500});
    EXPECT_TRUE(d.Selected().empty()) << "a click on the ground selects nothing";
}

// One drag is followed through its states: no button, hover, large box, release. The marked list
// and the recorded boxes are read between the events.
TEST(WorldDragControl, ALargeBoxIsDrawnHighlightsWhatItCoversAndSelectsItOnRelease) {
    DragWorld d;
    SimEntity* a = d.w.Unit(d.w.red, {300, 200});
    SimEntity* b = d.w.Unit(d.w.red, {400, 260});
    // This unit lies outside the box from (250, 150) to (450, 300); the counts of two below would
    // become three if the box reached too far.
    d.w.Unit(d.w.red, {700, 500});
    d.control->DrawPassA();
    EXPECT_TRUE(d.boxes.empty());
    // A move with no button held tells the control where the pointer is, which the next draw needs
    // for its highlight.
    d.Send(PointerEventKind::Move, PointerButtons::None, {300, 200});
    d.control->DrawPassA();
    EXPECT_EQ(d.w.Selection().MarkedList().size(), 1u) << "the hover highlight";

    d.Send(PointerEventKind::Down, PointerButtons::Left, {250, 150});
    // 200 by 150 pixels from the press, far more than the 20 that still count as a click in the
    // test above.
    d.Send(PointerEventKind::Move, PointerButtons::Left, {450, 300});
    EXPECT_TRUE(d.control->IsDragBoxLarge());
    // While the box is large the control offers no cursor of its own.
    EXPECT_EQ(d.control->CursorAt(d.Screen({450, 300})), std::nullopt);
    for (ModifierKeys held : {ModifierKeys::None, ModifierKeys::Alt, ModifierKeys::Ctrl}) {
        // DrawPassA gets no input event, so the held keys have to be set globally for it to see
        // them.
        SetCurrentModifiers(held);
        d.control->DrawPassA();
    }
    // One box for each of the three draws, and none from the two draws before the press. The
    // indexing below relies on this count, hence the assertion that stops the test.
    ASSERT_EQ(d.boxes.size(), 3u);
    EXPECT_EQ(d.boxes[0].A.X, static_cast<float>(d.Screen({250, 150}).X));
    EXPECT_EQ(d.boxes[0].B.Y, static_cast<float>(d.Screen({450, 300}).Y));
    for (const DragWorld::Box& box : d.boxes) EXPECT_EQ(box.Colour, ArgbColor(0xFFFFFFFFu)) << "white without metrics";
    // Three draws over the same two units still leave two marks: the highlight is replaced with
    // each draw, not added to.
    EXPECT_EQ(d.w.Selection().MarkedList().size(), 2u);
    d.Send(PointerEventKind::Up, PointerButtons::Left, {450, 300});
    EXPECT_EQ(d.Selected(), (std::vector<SimEntity*>{a, b}));
    EXPECT_FALSE(d.control->IsDragBoxLarge());
}

TEST(WorldDragControl, WithCommandsOnThePrimaryButtonAGroundClickCommandsAndASecondaryReleaseDeselects) {
    DragWorld d;
    // Swapping puts the commands on the left button, which otherwise selects.
    d.w.settings.SwapMouseButtons = true;
    SimEntity* a = d.w.Unit(d.w.red, {300, 200});
    // The list holds factories rather than rules, so a new rule object is made whenever the issuer
    // asks for one.
    d.w.Issuer(a).makers = {[] { return std::make_shared<GroundRule>("Move"); }};
    d.w.Select({a});
    d.Click(PointerButtons::Left, {700, 500});
    // The group is created ahead of the command, even for a single unit.
    EXPECT_EQ(d.Issued(), (std::vector<std::string>{"CreateGroup", "Move"}));
    EXPECT_EQ(d.shown, std::vector<std::string>{"go"}) << "the move got the feedback";
    EXPECT_EQ(d.Selected(), std::vector<SimEntity*>{a}) << "the selection stays";

    // On open ground the right button now does what the left one does without the swap: it empties
    // the selection.
    d.Click(PointerButtons::Right, {700, 500});
    EXPECT_TRUE(d.Selected().empty());
    EXPECT_EQ(d.w.manager.Issued.size(), 2u) << "handed to the mode, which has nothing to command now";
}

// The settings are left as they come, which puts the commands on the right button.
TEST(WorldDragControl, WithCommandsOnTheSecondaryButtonItsReleaseCommandsAndKeepsTheSelection) {
    DragWorld d;
    SimEntity* a = d.w.Unit(d.w.red, {300, 200});
    SimEntity* b = d.w.Unit(d.w.red, {360, 200});
    for (SimEntity* unit : {a, b}) d.w.Issuer(unit).makers = {[] { return std::make_shared<GroundRule>("Move"); }};
    d.w.Select({a, b});
    d.Click(PointerButtons::Right, {700, 500});
    // One group for the whole selection, then one Move for each of its two units.
    EXPECT_EQ(d.Issued(), (std::vector<std::string>{"CreateGroup", "Move", "Move"}));
    EXPECT_EQ(d.shown, std::vector<std::string>{"go"}) << "feedback once the last component answered it showed some";
    EXPECT_EQ(d.Selected(), (std::vector<SimEntity*>{a, b}));
}

// Of five units two qualify. The others each miss one condition: the plain unit has another class,
// the blue tank another owner, and the last tank lies out of view.
TEST(WorldDragControl, ADoubleTapAddsTheSelectionClassInView) {
    DragWorld d;
    SimEntity* tank = d.w.Unit(d.w.red, {300, 200}, "tank");
    SimEntity* other = d.w.Unit(d.w.red, {500, 300}, "tank");
    d.w.Unit(d.w.red, {400, 200});
    d.w.Unit(d.w.blue, {450, 250}, "tank");
    SimEntity* far = d.w.Unit(d.w.red, {2000, 1000}, "tank");
    // A single click whose events carry a tap count of 2; no separate first click is needed.
    d.Click(PointerButtons::Left, {300, 200}, ModifierKeys::None, 2);
    const std::vector<SimEntity*> selected = d.Selected();
    // Membership is looked up below instead of comparing whole lists, so the order stays open. The
    // count is what rules out the two units whose pointers were not kept.
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_NE(std::find(selected.begin(), selected.end(), tank), selected.end());
    EXPECT_NE(std::find(selected.begin(), selected.end(), other), selected.end());
    EXPECT_EQ(std::find(selected.begin(), selected.end(), far), selected.end()) << "out of view";
}

// Counts the events it is handed.
class CountingMode final : public CommandInputMode {
public:
    // An ordinary function that returns the base's generator, not a coroutine itself, so the kind
    // is recorded at the call even if nobody runs through the generator.
    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override {
        kinds.push_back(input.Kind);
        return CommandInputMode::Order(world, cell, pixel, input);
    }
    std::vector<PointerEventKind> kinds;
};

TEST(WorldDragControl, AModeThatIsNoSelectionModeGetsEveryEventAndNothingIsSelected) {
    DragWorld d;
    SimEntity* a = d.w.Unit(d.w.red, {300, 200});
    // The world owns the mode; this pointer is good until the next SetMode, and its record is read
    // before that.
    CountingMode* counting = d.w.SetMode(std::make_unique<CountingMode>());
    d.Click(PointerButtons::Left, {300, 200});
    EXPECT_EQ(counting->kinds,
              (std::vector<PointerEventKind>{PointerEventKind::Down, PointerEventKind::Move, PointerEventKind::Up}));
    EXPECT_TRUE(d.Selected().empty());
    EXPECT_FALSE(d.control->Dragging());

    // Of those, a special-purpose mode answers only its click: the press.
    int calls = 0;
    d.w.SetMode(std::make_unique<CellCommandInputMode>("Place", [&](SimulationWorld&) { ++calls; }));
    d.Click(PointerButtons::Left, {300, 200});
    // The mode was handed three events, and counting calls shows that its action ran for one of
    // them.
    EXPECT_EQ(calls, 1);
    ASSERT_FALSE(d.w.manager.Issued.empty());
    EXPECT_EQ(d.w.manager.Issued.back().Name(), "Place");
    (void)a;
}

TEST(WorldDragControl, AOneShotForcedCtrlEndsWithAPrimaryClickWithoutSelecting) {
    DragWorld d;
    SimEntity* a = d.w.Unit(d.w.red, {300, 200});
    // The second argument makes the forced modifier last for one click, after which the default
    // mode returns.
    d.w.SetMode(std::make_unique<ForcedModifierInputMode>(ModifierKeys::Ctrl, true));
    d.Click(PointerButtons::Left, {300, 200});
    // The cast yields null for a mode of another type, so this line and the next show that the
    // forced mode was replaced and by what.
    EXPECT_EQ(TypeCast<ForcedModifierInputMode>(d.w.Mode()), nullptr);
    EXPECT_NE(TypeCast<SelectionCommandInputMode>(d.w.Mode()), nullptr);
    EXPECT_EQ(d.w.World().HeldReplacedInputModes(), 0u) << "the ended mode is gone once the call returned";
    EXPECT_TRUE(d.Selected().empty());
    (void)a;
}

// The attack-move mode is a selection command mode: the drag control hands
// it the command clicks (the command button's release) and ends it with a
// selecting release, in both button styles.
TEST(WorldDragControl, AttackMoveTakesTheCommandReleaseAndASelectingReleaseEndsIt) {
    // One row is one click in one button style, with what it should issue, select and leave in
    // place.
    struct Case {
        bool primaryCommands;
        PointerButtons button;
        // The unit clicked is the second one, not the fighter that the mode commands, so a changed
        // selection can be seen.
        bool onUnit; // else on the ground
        ModifierKeys modifiers;
        std::optional<std::string_view> issued; // the one command, none for nothing
        bool modeStays;
        bool selectsTheUnit;
    };
    const PointerButtons left = PointerButtons::Left, right = PointerButtons::Right;
    const ModifierKeys none = ModifierKeys::None, shift = ModifierKeys::Shift;
    const std::vector<Case> cases = {
        // Commands on the secondary button: its release commands, the
        // primary release selects and ends the mode.
        {false, right, false, none, CommandNames::MoveAndEngage, false, false},
        {false, right, false, shift, CommandNames::MoveAndEngage, true, false},
        {false, right, false, ModifierKeys::Ctrl, CommandNames::MoveAndStorm, false, false},
        {false, left, false, none, std::nullopt, false, false},
        {false, left, true, none, std::nullopt, false, true},
        // Commands on the primary button: a release on the ground commands,
        // on an own unit it selects; the secondary release ends the mode.
        {true, left, false, none, CommandNames::MoveAndEngage, false, false},
        {true, left, false, shift, CommandNames::MoveAndEngage, true, false},
        {true, left, true, none, std::nullopt, false, true},
        {true, right, false, none, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        // A new world for each row, so mode, selection and issued commands start afresh. The extra
        // unit kind gives the fighter the attack-move configuration, which the plain unit lacks.
        DragWorld d({{"fighter", {std::make_shared<AttackMoveConfig>()}}});
        // Must come before CommandButton is read below: the mode is told its button when it is
        // made.
        d.w.settings.SwapMouseButtons = c.primaryCommands;
        SimEntity* fighter = d.w.Unit(d.w.red, {300, 200}, "fighter");
        SimEntity* other = d.w.Unit(d.w.red, {500, 200});
        d.w.Select({fighter});
        const int32_t commandButton = d.w.settings.CommandButton();
        d.w.SetMode(std::make_unique<AttackMoveInputMode>(std::vector<SimEntity*>{fighter}, commandButton));
        const Int2Pair at = c.onUnit ? Int2Pair{500, 200} : Int2Pair{700, 500};
        d.Click(c.button, at, c.modifiers);
        const std::string label =
            fmt::format("primary commands {} button {} on unit {} modifiers {}", c.primaryCommands,
                        static_cast<int32_t>(c.button), c.onUnit, static_cast<int32_t>(c.modifiers));
        EXPECT_EQ(TypeCast<AttackMoveInputMode>(d.w.Mode()) != nullptr, c.modeStays) << label;
        // Holds for a kept mode as well as an ended one, since the attack-move mode is itself a
        // selection command mode.
        EXPECT_NE(TypeCast<SelectionCommandInputMode>(d.w.Mode()), nullptr) << label;
        if (c.issued) {
            // One command carries the whole group here, unlike the ground rule's one command per
            // unit. A failed assertion ends the test, so later rows are not run.
            ASSERT_EQ(d.w.manager.Issued.size(), 1u) << label;
            const CommandRecord& command = d.w.manager.Issued[0];
            EXPECT_EQ(command.Name(), *c.issued) << label;
            // Shift queues the command and is also what keeps the mode; the row with Ctrl changes
            // the command instead and is not queued.
            EXPECT_EQ(command.Queued(), c.modifiers == shift) << label;
            ASSERT_NE(command.SubjectGroup(), nullptr);
            ASSERT_EQ(command.SubjectGroup()->size(), 1u);
            EXPECT_EQ((*command.SubjectGroup())[0].get(), fighter);
        } else {
            EXPECT_TRUE(d.w.manager.Issued.empty()) << label;
        }
        if (c.selectsTheUnit) {
            EXPECT_EQ(d.Selected(), std::vector<SimEntity*>{other}) << label;
        }
        if (c.modeStays) {
            // The same click without Shift issues a second command and ends the mode.
            d.Click(c.button, at, ModifierKeys::None);
            EXPECT_EQ(d.w.manager.Issued.size(), 2u) << label << ": the kept mode commands again";
            EXPECT_EQ(TypeCast<AttackMoveInputMode>(d.w.Mode()), nullptr) << label;
        }
    }
}

// With nothing selected the cursor over a unit offers to select it; with the unit selected, the
// cursor over open ground is the one its rule gives.
TEST(WorldDragControl, TheCursorIsTheModesForTheCommandButtonAndTheHeldKeys) {
    DragWorld d;
    SimEntity* a = d.w.Unit(d.w.red, {300, 200});
    d.w.Issuer(a).makers = {[] { return std::make_shared<GroundRule>("Move"); }};
    EXPECT_EQ(d.control->CursorAt(d.Screen({300, 200})), "select");
    d.w.Select({a});
    EXPECT_EQ(d.control->CursorAt(d.Screen({700, 500})), "move");
}

TEST(SelectionQueries, ViewedParticipantsAndTheClassFilter) {
    DragWorld d;
    SimEntity* tank = d.w.Unit(d.w.red, {300, 200}, "tank");
    SimEntity* unit = d.w.Unit(d.w.red, {400, 200});
    d.w.Unit(d.w.blue, {500, 200}, "tank");
    // While red is still playing, the list of viewed participants holds red alone.
    EXPECT_EQ(SelectionQueries::ViewedParticipants(d.w.World()), std::vector<ParticipantObject*>{d.w.red});
    const std::vector<ParticipantObject*> red{d.w.red};
    const SelectionQueries::ClassSet tanks{"tank"};
    // The blue tank has the right class but is not among the participants passed, so it is left
    // out.
    EXPECT_EQ(SelectionQueries::AllFiltered(d.w.World(), &tanks, red), std::vector<SimEntity*>{tank});
    // A null class set means no class filter, which is different from passing an empty set.
    EXPECT_EQ(SelectionQueries::AllFiltered(d.w.World(), nullptr, red), (std::vector<SimEntity*>{tank, unit}));
    // Any participant in the world is viewed once red has an outcome; the count of three includes
    // red.
    d.w.red->SetOutcome(1);
    EXPECT_EQ(SelectionQueries::ViewedParticipants(d.w.World()).size(), 3u) << "a finished player sees everyone's";
}

} // namespace WorldDragControlTests
} // namespace Veltor::Common
