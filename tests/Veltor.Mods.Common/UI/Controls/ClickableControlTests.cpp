/*
 * Checks a clickable control by feeding it pointer and key events, then reading callback counters,
 * played sounds, recorded text draws and sprite positions. The first fixture puts one button on
 * the base fixture's panel; the second puts it in a scrolling list whose touch dragging delays the
 * press. Pointer events are aimed at screen positions, so hit testing and mouse focus take part,
 * while keys, drawing and tooltip entry are called on the control itself. Counters and recorded
 * output build up within a test, so later expectations include earlier steps unless the test
 * clears them.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace ClickableControlTests {

using ButtonTesting::Pointer;
using Kind = PointerEventKind;

constexpr ArgbColor Blue(0xFF0000FFu), Grey(0xFF808080u), Dark(0xFF000010u), Light(0xFFEEEEEEu);

// One pointer event in screen coordinates. The defaults describe a single tap with the left
// button, so table rows can leave out both values.
struct Step {
    Kind kind;
    Int2Pair at;
    int32_t taps = 1;
    PointerButtons buttons = PointerButtons::Left;
};

class ClickableControlTest : public ButtonTesting::ButtonTest {
protected:
    // The base fixture is set up first because Make places the button on the panel it prepares.
    // The callbacks write to the fixture's counters, which each test reads directly.
    void SetUp() override {
        ButtonTest::SetUp();
        button = Make<ClickableControl>({10, 20, 80, 30}); // (110, 70) on the screen
        button->Activated = [this] { ++clicks; };
        button->PressStarted = [this](const PointerInput&) { ++starts; };
    }
    // Drops the result of Send; a test that needs to know whether an event was handled calls Send
    // itself.
    void Run(const std::vector<Step>& steps) {
        for (const Step& s : steps) Send(s.kind, s.at.X, s.at.Y, s.taps, s.buttons);
    }

    std::shared_ptr<ClickableControl> button;
    int clicks = 0, starts = 0;
};

// The button covers X 110 to 190 and Y 70 to 100 on the screen, so the first point hits it and the
// second misses it on both axes.
constexpr Int2Pair Inside{120, 80}, Outside{300, 250};

TEST_F(ClickableControlTest, PressCyclesClickOnlyWhenReleasedOverTheHeldButton) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks, starts;
        // Two separate states: heldAfter is whether the button shows as held down, holdsAfter
        // whether it still has the mouse focus. Dragging off ends the first but not the second,
        // which is why moving back on and releasing still clicks.
        bool heldAfter, holdsAfter;
    };
    const std::vector<Case> cases = {
        {"tap", {{Kind::Down, Inside}, {Kind::Up, Inside}}, 1, 1, false, false},
        {"press held", {{Kind::Down, Inside}}, 0, 1, true, true},
        {"dragged off", {{Kind::Down, Inside}, {Kind::Move, Outside}}, 0, 1, false, true},
        {"released outside", {{Kind::Down, Inside}, {Kind::Move, Outside}, {Kind::Up, Outside}}, 0, 1, false, false},
        {"off and back on",
         {{Kind::Down, Inside}, {Kind::Move, Outside}, {Kind::Move, Inside}, {Kind::Up, Inside}},
         1,
         1,
         false,
         false},
        {"right button",
         {{Kind::Down, Inside, 1, PointerButtons::Right}, {Kind::Up, Inside, 1, PointerButtons::Right}},
         0,
         0,
         false,
         false},
        {"middle button", {{Kind::Down, Inside, 1, PointerButtons::Middle}}, 0, 0, false, false},
        {"cancelled", {{Kind::Down, Inside}, {Kind::Cancel, Inside}}, 0, 1, false, false},
        {"pressed elsewhere", {{Kind::Down, Outside}, {Kind::Up, Inside}}, 0, 0, false, false},
        {"scrolled", {{Kind::Scroll, Inside, 1, PointerButtons::None}}, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // The cases share one button, so the counters and the played sounds start afresh for each
        // of them.
        clicks = starts = 0;
        output->Played.clear();
        Run(c.steps);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(starts, c.starts) << c.name;
        EXPECT_EQ(button->HeldDown, c.heldAfter) << c.name;
        EXPECT_EQ(button->HasMouseFocus(), c.holdsAfter) << c.name;
        // Builds a list of c.starts copies of "press": one sound for each press that starts, and
        // none for a click, a cancel or an ignored button.
        EXPECT_EQ(Sounds(), std::vector<std::string>(c.starts, "press")) << c.name;
        // "press held" and "dragged off" end with the focus still on the button. Without giving it
        // up here, the next case would begin in the middle of a press.
        if (button->HasMouseFocus()) button->ForceYieldMouseFocus();
    }
}

TEST_F(ClickableControlTest, ASecondTapRunsOnlyTheDoubleTapAction) {
    int doubles = 0;
    button->DoubleTapped = [&] { ++doubles; };
    // The tap count travels with both the press and the release. The first release clicks; the
    // second carries a count of 2 and runs DoubleTapped in place of a click, so two presses give
    // one click and one double tap.
    Run({{Kind::Down, Inside, 1}, {Kind::Up, Inside, 1}, {Kind::Down, Inside, 2}, {Kind::Up, Inside, 2}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(starts, 2) << "each tap's press fires";
    EXPECT_FALSE(button->HasMouseFocus());
    // Without a double-tap action a second tap is one more click.
    button->DoubleTapped = nullptr;
    Run({{Kind::Down, Inside, 2}, {Kind::Up, Inside, 2}});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClickableControlTest, ADisabledControlRefusesPressesAndShortcutsWithoutCallbacks) {
    int shortcuts = 0, doubles = 0;
    button->ShortcutBinding = KeyChordRef([] { return KeyChord(Keycode::Space); });
    button->ShortcutPressed = [&](const KeyboardInput&) { ++shortcuts; };
    button->DoubleTapped = [&] { ++doubles; };
    // Counts into clicks so that the sum checked below also catches a press end reported by a
    // refused press.
    button->PressEnded = [&](const PointerInput&) { ++clicks; };
    button->Disabled = true;
    EXPECT_FALSE(Send(Kind::Down, Inside.X, Inside.Y));
    EXPECT_FALSE(button->HasMouseFocus()) << "a refused press gives the pointer back";
    Send(Kind::Up, Inside.X, Inside.Y);
    KeyboardInput key;
    key.KeyCode = Keycode::Space;
    // A disabled control still reports the matching key as handled, although its shortcut action
    // does not run.
    EXPECT_TRUE(button->HandleKey(key));
    button->SilentShortcut = true;
    EXPECT_TRUE(button->HandleKey(key));
    // Three inputs were refused but only two are heard: the pointer press and the first key. The
    // second key came with SilentShortcut set, which mutes the refusal as well.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"refused", "refused"}));
    // The counters only ever go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(clicks + starts + shortcuts + doubles, 0);

    // Disabled between the press and a double tap's release: nothing runs,
    // and the press ends so that the control does not keep the pointer.
    button->Disabled = false;
    // This press is accepted, as the control is enabled again, and takes the focus. Its tap count
    // of 2 would run DoubleTapped at the release if the control were still enabled then.
    Send(Kind::Down, Inside.X, Inside.Y, 2);
    button->Disabled = true;
    Send(Kind::Up, Inside.X, Inside.Y, 2);
    EXPECT_EQ(doubles, 0);
    EXPECT_FALSE(button->HasMouseFocus());
    EXPECT_FALSE(button->HeldDown);
}

TEST_F(ClickableControlTest, ShortcutsClickWithTheirOptions) {
    KeyboardInput key;
    key.KeyCode = Keycode::A;
    EXPECT_FALSE(button->HandleKey(key)) << "unbound matches no key";
    KeyboardInput unknown;
    EXPECT_FALSE(button->HandleKey(unknown)) << "not even the unknown key";

    // The binding is a function returning the chord, not a stored chord, so the control can ask
    // for the current key when an event arrives.
    button->ShortcutBinding = KeyChordRef([] { return KeyChord(Keycode::A, ModifierKeys::Ctrl); });
    EXPECT_FALSE(button->HandleKey(key)) << "the modifiers must match";
    key.Modifiers = ModifierKeys::Ctrl;
    EXPECT_TRUE(button->HandleKey(key));
    EXPECT_EQ(clicks, 1) << "the default shortcut action clicks";
    // The copies keep the matching key and modifier, so only the event kind or the repeat flag can
    // change the outcome.
    KeyboardInput up = key;
    up.Kind = KeyInputKind::Up;
    EXPECT_FALSE(button->HandleKey(up));
    KeyboardInput repeated = key;
    repeated.Repeated = true;
    EXPECT_TRUE(button->HandleKey(repeated));
    button->IgnoreRepeatedShortcut = true;
    EXPECT_FALSE(button->HandleKey(repeated));
    button->SilentShortcut = true;
    EXPECT_TRUE(button->HandleKey(key));
    // One click each from the first key press, the repeated one before repeats were ignored, and
    // the silent one. The key release and the ignored repeat add none, and the silent click leaves
    // the sounds at two.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"press", "press"}));
}

TEST_F(ClickableControlTest, WithoutASoundContextOrPlayerNothingPlays) {
    // The window's arguments carry the context of the controls it builds.
    button->SoundContext = nullptr;
    WidgetArgs args;
    args.Set(std::string(ScrollAreaControl::SoundContextArgument), soundTables.get());
    // Initialize takes the sound context from the arguments. It was set to null beforehand, so the
    // pointer compared next can only have come from there.
    button->Initialize(args);
    EXPECT_EQ(button->SoundContext, soundTables.get());
    button->SoundContext = nullptr;
    // Three taps follow, each lacking one thing a sound needs: the context, the sound name, then
    // the installed player. The other two are put back or left in place each time, and every tap
    // must still click.
    Run({{Kind::Down, Inside}, {Kind::Up, Inside}});
    EXPECT_EQ(clicks, 1);
    button->SoundContext = soundTables.get();
    button->PressSoundName.clear();
    Run({{Kind::Down, Inside}, {Kind::Up, Inside}});
    EXPECT_TRUE(output->Played.empty());
    SoundPlayer::Uninstall();
    button->PressSoundName = "press";
    Run({{Kind::Down, Inside}, {Kind::Up, Inside}});
    EXPECT_EQ(clicks, 3);
}

TEST_F(ClickableControlTest, TheLabelIsPlacedByAlignmentWithTruncatingHalvings) {
    struct Case {
        // 0 is left, 110 + 5 = 115, and 2 is right, 110 + 81 - 5 - 5 = 181, both with an inset of
        // 5. Other values, here 7 and -1, are placed like 1, in the centre.
        int32_t alignment;
        Int2Pair at;
    };
    // "Hello" is 5 x 10 in a button of 81 x 31 at (110, 70); top offset 2.
    // Centred: 110 + (81 - 5) / 2 = 148; y: 70 + (31 - 2 - 10) / 2 = 79.
    const Case cases[] = {{0, {115, 79}}, {1, {148, 79}}, {2, {181, 79}}, {7, {148, 79}}, {-1, {148, 79}}};
    button->Bounds = IntRect(10, 20, 81, 31);
    regular.Top = 2;
    button->LabelTextSource = [] { return std::string("Hello"); };
    for (const Case& c : cases) {
        // Leaves only this pass's text in the record, so the size check proves that the label is
        // drawn exactly once.
        regular.draws.clear();
        button->TextAlignment = c.alignment;
        button->DrawPassA();
        ASSERT_EQ(regular.draws.size(), 1u);
        EXPECT_EQ(Int2Pair(static_cast<int32_t>(regular.draws[0].X), static_cast<int32_t>(regular.draws[0].Y)), c.at)
            << c.alignment;
    }
    // A text wider than the button truncates toward zero: (81 - 90) / 2 = -4.
    regular.draws.clear();
    button->TextAlignment = 1;
    button->LabelTextSource = [] { return std::string(90, 'x'); };
    button->DrawPassA();
    // 110 - 4 = 106. Rounding the half down instead would give -5 and put the text at 105.
    EXPECT_EQ(regular.draws[0].X, 106);
}

TEST_F(ClickableControlTest, PressedStateShiftsTheLabelAndTheChildrenAndPicksThePanel) {
    button->PressShift = 2;
    button->LabelTextSource = [] { return std::string("Go"); };
    button->TextAlignment = 0;
    button->DrawPassA();
    // The X of the first sprite drawn tells which panel image was picked: 0 plain, 6 pressed, 12
    // hovered, 18 disabled, 24 highlighted.
    EXPECT_EQ(FirstSpriteX(), 0) << "the plain panel";
    EXPECT_EQ(button->ChildOrigin(), Int2Pair(110, 70));
    // Remembers the unpressed label position, so the shift is checked without depending on how
    // wide the text is.
    const float restingX = regular.draws.back().X;

    Send(Kind::Down, Inside.X, Inside.Y);
    button->DrawPassA();
    EXPECT_EQ(FirstSpriteX(), 6) << "the pressed panel";
    EXPECT_EQ(regular.draws.back().X, restingX + 2);
    EXPECT_EQ(button->ChildOrigin(), Int2Pair(112, 72));

    // Dragged off: shown up again, also for the children.
    Send(Kind::Move, Outside.X, Outside.Y);
    EXPECT_EQ(button->ChildOrigin(), Int2Pair(110, 70));
    // The touch layout shows the held pointer as pressed.
    ResponsiveLayoutSwitch::Use(true);
    // The pointer is still outside and the button is not held down, but it has kept the mouse
    // focus, and that is enough in this layout. Being disabled overrides it.
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->ChildOrigin(), Int2Pair(112, 72));
    button->Disabled = true;
    EXPECT_FALSE(button->IsPressed());
    // The layout is switched by a static call and not on the button, so it has to be set back
    // before the release and the hover checks.
    ResponsiveLayoutSwitch::Use(false);
    button->Disabled = false;
    Send(Kind::Up, Outside.X, Outside.Y);

    // Hovered (itself or through a direct child), emphasised, disabled.
    auto child = Make<ClickableControl>({0, 0, 10, 10}, button.get());
    // The child covers (110, 70) to (120, 80), so this point hits the child and not the button
    // directly. The button must then find the hovered control among its own children.
    Send(Kind::Move, 112, 72, 1, PointerButtons::None);
    ASSERT_EQ(root.Hovered(), child.get());
    button->DrawPassA();
    EXPECT_EQ(FirstSpriteX(), 12) << "hovered through its child";
    Send(Kind::Move, Outside.X, Outside.Y, 1, PointerButtons::None);
    button->Emphasised = true;
    button->DrawPassA();
    EXPECT_EQ(FirstSpriteX(), 24) << "the highlighted panel";
    button->Disabled = true;
    // Emphasis is taken away first, so the panel at 18 is due to Disabled alone.
    button->Emphasised = false;
    button->DrawPassA();
    EXPECT_EQ(FirstSpriteX(), 18);
}

TEST_F(ClickableControlTest, OutlinedShadowedAndPlainLabelsTakeTheirColours) {
    button->LabelTextSource = [] { return std::string("Go"); };
    button->LabelColour = Blue;
    button->InactiveLabelColour = Grey;
    button->OutlineDarkColour = Dark;
    button->OutlineLightColour = Light;
    button->OutlineWidth = 3;
    button->PressShift = 1;
    Send(Kind::Down, Inside.X, Inside.Y);
    struct Case {
        bool outline, shadow, disabled;
        const char* kind;
        ArgbColor colour;
        int32_t shift, extra;
    };
    // With both flags set the outline wins over the shadow. Outlined and plain labels turn grey
    // when disabled and move by PressShift; a shadowed label does neither. The last number is the
    // outline width of 3, the shadow's 1, or 0 for plain text.
    const Case cases[] = {
        {true, true, false, "outline", Blue, 1, 3}, {true, false, true, "outline", Grey, 1, 3},
        {false, true, false, "shadow", Blue, 0, 1}, {false, true, true, "shadow", Blue, 0, 1},
        {false, false, false, "plain", Blue, 1, 0}, {false, false, true, "plain", Grey, 1, 0},
    };
    button->OutlineText = button->ShadowText = false;
    button->DrawPassA();
    // The reference draw is made while pressed, so the shift of 1 is taken off again to get the
    // resting X.
    const float baseX = regular.draws.back().X - 1;
    for (const Case& c : cases) {
        button->OutlineText = c.outline;
        button->ShadowText = c.shadow;
        button->Disabled = c.disabled;
        // Disabled controls give the pointer up on their next event only.
        button->HeldDown = true;
        button->DrawPassA();
        const UiTesting::TextDraw& d = regular.draws.back();
        EXPECT_EQ(d.Kind, c.kind) << c.outline << c.shadow << c.disabled;
        EXPECT_EQ(d.Colour, c.colour) << c.outline << c.shadow << c.disabled;
        EXPECT_EQ(d.X, baseX + static_cast<float>(c.shift)) << c.outline << c.shadow << c.disabled;
        EXPECT_EQ(d.Extra, c.extra);
        // Turning one side into a std::string compares the characters; two plain char pointers
        // would compare addresses.
        if (c.kind != std::string("plain")) {
            EXPECT_EQ(d.Dark, Dark);
            EXPECT_EQ(d.Light, Light);
        }
    }
}

TEST_F(ClickableControlTest, DrawingFailsOnAMissingFontOrCallback) {
    button->FontName = "Missing";
    EXPECT_THROW(button->DrawPassA(), KeyNotFoundError);
    button->FontName = "Regular";
    button->OutlineLightSource = nullptr;
    EXPECT_THROW(button->DrawPassA(), NullReferenceError);
    // Each setting is repaired before the next is broken, so every exception can only come from
    // the one under test.
    button->OutlineLightSource = [] { return Light; };
    button->EmphasisCheck = nullptr;
    EXPECT_THROW(button->DrawPassA(), NullReferenceError);
}

TEST_F(ClickableControlTest, ACopyKeepsTheLookAndTextsButNotTheClickOrTheShortcut) {
    const std::vector<std::string> translations = {"buttons.ftl"};
    Veltor::Testing::MemoryFileSystem texts{{"buttons.ftl", "ok = Fine\nhint = Press me\n"}};
    // The localization is shared by the whole process. The test loads its own two strings here and
    // initializes again without files at the end, so they do not reach later tests.
    Localization::Shared().Initialize("en", translations, texts);
    button->LabelKey = "ok";
    button->HintKey = "hint";
    button->TextAlignment = 2;
    button->PanelBaseName = "button";
    button->LabelColour = Blue;
    button->ShortcutBinding = KeyChordRef([] { return KeyChord(Keycode::A); });
    button->DoubleTapped = [] {};
    button->IgnoreRepeatedShortcut = true;
    button->TooltipHostWidgetId = "host";

    auto copy = std::static_pointer_cast<ClickableControl>(button->Clone());
    EXPECT_EQ(copy->Type().Name(), "ClickableControl");
    EXPECT_EQ(copy->TextAlignment, 2);
    EXPECT_EQ(copy->LabelColour, Blue);
    EXPECT_EQ(copy->TooltipHostWidgetId, "host");
    EXPECT_FALSE(copy->ShortcutBinding.GetValue().IsValid());
    EXPECT_FALSE(copy->DoubleTapped);
    EXPECT_FALSE(copy->IgnoreRepeatedShortcut);
    // Added last and with the same bounds, the copy lies on top and receives the tap. Its copied
    // PressStarted still counts into this fixture, so starts goes up while clicks stays at zero.
    panel->AddChild(copy);
    Run({{Kind::Down, Inside}, {Kind::Up, Inside}});
    // The source lies under its copy; the copy's click does nothing.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(starts, 1) << "the press action is copied";
    EXPECT_EQ(copy->HintTextSource(), "Press me");

    // The copied text sources show the source's key, also once it is gone.
    button->LabelKey = "hint";
    EXPECT_EQ(copy->LabelTextSource(), "Press me");
    panel->RemoveChild(button.get());
    // Together with the removal from the panel this drops the test's references to the source; the
    // copy's text source must keep working without it.
    button.reset();
    copy->DrawPassA();
    EXPECT_EQ(regular.draws.back().Text, "Press me");
    EXPECT_EQ(regular.draws.back().Colour, Blue);
    Localization::Shared().Initialize("en", {}, texts);
}

TEST_F(ClickableControlTest, TheTooltipGoesThroughTheHost) {
    auto host = std::make_shared<TooltipHostControl>();
    host->Id = "hints";
    root.Root().AddChild(host);
    button->HintTextSource = [] { return std::string("tip"); };
    button->MouseEntered();
    EXPECT_EQ(host->CurrentId(), 0) << "no host id, no tooltip";
    button->TooltipHostWidgetId = "hints";
    // The same call as before, now with a host id, so the id alone decides whether the tooltip
    // appears.
    button->MouseEntered();
    EXPECT_EQ(host->TemplateId(), std::optional<std::string>(ClickableControl::DefaultTooltipLayoutId));
    button->MouseExited();
    EXPECT_FALSE(host->TemplateId());
    button->HintTextSource = nullptr;
    button->MouseEntered();
    EXPECT_FALSE(host->TemplateId());

    auto lost = Make<ClickableControl>({0, 0, 5, 5});
    lost->MouseExited();
    // Leaving a control that was never entered does not search for the host. The search is left to
    // MouseEntered, which throws when no widget has the given id.
    EXPECT_FALSE(lost->HostLookedUp());
    lost->TooltipHostWidgetId = "nowhere";
    EXPECT_THROW(lost->MouseEntered(), NullReferenceError);
}

// A list taller than its area, which scrolls by touch dragging, with the
// button as its first row.
class DragListTest : public ButtonTesting::ButtonTest {
protected:
    // The rows are 40 and 200 high in an area of 100, so there is something to scroll. On the
    // screen the button covers X 100 to 250 and Y 50 to 90.
    void SetUp() override {
        ButtonTest::SetUp();
        area = std::make_shared<ScrollAreaControl>();
        area->Bounds = IntRect(0, 0, 200, 100);
        area->TouchDragScrolling = true;
        area->DragThreshold = 8;
        area->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
        panel->AddChild(area);
        button = Make<ClickableControl>({0, 0, 150, 40}, area.get());
        Make<ClickableControl>({0, 0, 150, 200}, area.get());
        button->Activated = [this] { ++clicks; };
        button->PressStarted = [this](const PointerInput&) { ++starts; };
    }
    std::shared_ptr<ScrollAreaControl> area;
    std::shared_ptr<ClickableControl> button;
    int clicks = 0, starts = 0;
};

TEST_F(DragListTest, ATapFiresThePressAtTheReleaseAndADragFiresNothing) {
    ASSERT_EQ(button->FindDragScrollArea(), area);
    Send(Kind::Down, 120, 70);
    EXPECT_TRUE(button->DeferredPress());
    EXPECT_TRUE(button->HeldDown);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(output->Played.empty());
    Send(Kind::Move, 121, 72);
    Send(Kind::Up, 121, 72);
    // The 2 pixels moved stay below the threshold of 8, so the release counts as a tap and fires
    // the delayed press, its sound and the click together.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"press"});

    Send(Kind::Down, 120, 70);
    // 10 pixels up exceeds the threshold of 8. The area takes the mouse focus, and losing it
    // clears both the held state and the waiting press.
    Send(Kind::Move, 120, 60);
    EXPECT_TRUE(area->HasMouseFocus()) << "the area took the drag over";
    EXPECT_FALSE(button->HeldDown);
    EXPECT_FALSE(button->DeferredPress());
    Send(Kind::Move, 120, 40);
    Send(Kind::Up, 120, 40);
    // The offset counts from the press point, not from where the area took over: 40 - 70 = -30.
    EXPECT_EQ(area->CurrentOffset, -30.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(root.MouseFocus(), nullptr);

    // A deferred press released off the button fires nothing.
    area->SetOffset(0, false);
    Send(Kind::Down, 120, 70);
    // X 270 is past the button's right edge at 250 but still inside the area, which ends at 300.
    Send(Kind::Move, 270, 72);
    Send(Kind::Up, 270, 72);
    EXPECT_EQ(starts, 1);
    // Nor one whose pointer comes up elsewhere without a move there first.
    Send(Kind::Down, 120, 70);
    // No move has told the button that the pointer left, so the release position itself must be
    // tested.
    Send(Kind::Up, 270, 72);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(clicks, 1);
    // Without touch dragging the press fires at once.
    area->TouchDragScrolling = false;
    EXPECT_EQ(button->FindDragScrollArea(), nullptr);
    Send(Kind::Down, 120, 70);
    // Checked before the release, to show that the press no longer waits for it.
    EXPECT_EQ(starts, 2);
    Send(Kind::Up, 120, 70);
    EXPECT_EQ(clicks, 2);
}

} // namespace ClickableControlTests
} // namespace Veltor::Common
