/*
 * Drives a key binding entry field with pointer events, key presses, ticks and draws, and checks
 * its focus, its stored chord and the text it draws. A tap gives the field the keyboard focus, the
 * next key that is not a lone modifier becomes its binding, and the accept check then decides
 * whether the focus goes. The fixture answers that check from a flag and counts the focus-lost
 * callbacks, so a test steers the field by changing the flag between calls. Events use screen
 * coordinates, while bounds are relative to the parent.
 */
#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Mods.Common/UI/Controls/KeyBindingEntryControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace KeyBindingEntryControlTests {

using TextFieldTesting::Key;
using Kind = PointerEventKind;

class KeyBindingEntryTest : public TextFieldTesting::TextFieldTest {
protected:
    // The base set-up has to run first, because the field is made inside the widgets it prepares.
    // The field covers X 110 to 210 and Y 70 to 90 on the screen, so a press at (120, 75) hits it
    // and one at (300, 75) misses.
    void SetUp() override {
        TextFieldTest::SetUp();
        field = MakeField<KeyBindingEntryControl>({10, 20, 100, 20}); // (110, 70) on the screen
        // Reads the flag at the time of the call, so a test can change the answer without
        // installing a new callback.
        field->AcceptCheck = [this] { return accept; };
        field->FocusLost = [this] { ++lost; };
    }

    std::shared_ptr<KeyBindingEntryControl> field;
    bool accept = true;
    // Counts callback runs, not real losses of focus: the callback also runs when the check
    // refuses and the field keeps the focus.
    int lost = 0;
};

TEST_F(KeyBindingEntryTest, ATapFocusesAndTheNextKeyBecomesTheBinding) {
    EXPECT_FALSE(field->HandleKey(Key(Keycode::A))) << "without the focus";
    EXPECT_TRUE(Send(Kind::Down, 120, 75));
    EXPECT_TRUE(field->HasKeyboardFocus());
    EXPECT_FALSE(Send(Kind::Down, 300, 75)) << "outside";

    EXPECT_FALSE(Press(Keycode::LShift, ModifierKeys::Shift)) << "a modifier alone goes on";
    EXPECT_TRUE(field->HasKeyboardFocus());
    EXPECT_FALSE(field->Binding.IsValid());
    // Calls the field directly while it has the focus, so the refusal comes from the key being
    // released and not from a missing focus.
    EXPECT_FALSE(field->HandleKey(Key(Keycode::F2, ModifierKeys::None, KeyInputKind::Up))) << "releases";

    EXPECT_TRUE(Press(Keycode::F2, ModifierKeys::Ctrl | ModifierKeys::Shift));
    EXPECT_EQ(field->Binding, KeyChord(Keycode::F2, ModifierKeys::Ctrl | ModifierKeys::Shift));
    EXPECT_FALSE(field->HasKeyboardFocus());
    EXPECT_EQ(lost, 1);
}

TEST_F(KeyBindingEntryTest, EscapeRunsItsCallbackAndTheAcceptCheckKeepsTheFocus) {
    std::vector<KeyboardInput> escapes;
    field->EscapePressed = [&](const KeyboardInput& input) { escapes.push_back(input); };
    field->Binding = KeyChord(Keycode::B);
    accept = false;
    field->TakeKeyboardFocus();
    // Alt is held to show that modifiers neither turn Escape into a binding nor get lost on the
    // way to the callback.
    EXPECT_TRUE(Press(Keycode::Escape, ModifierKeys::Alt));
    ASSERT_EQ(escapes.size(), 1u);
    EXPECT_EQ(escapes[0].Modifiers, ModifierKeys::Alt);
    EXPECT_EQ(field->Binding, KeyChord(Keycode::B)) << "Escape is never a binding";
    EXPECT_TRUE(field->HasKeyboardFocus()) << "the check refused";
    EXPECT_TRUE(Press(Keycode::C));
    EXPECT_EQ(field->Binding, KeyChord(Keycode::C));
    EXPECT_TRUE(field->HasKeyboardFocus());
    // Escape and C have run the callback once each, although the focus stayed both times.
    EXPECT_EQ(lost, 2);
    EXPECT_TRUE(field->EndEditing());
    EXPECT_FALSE(field->HasKeyboardFocus()) << "ending ignores the check";
    EXPECT_EQ(lost, 3);

    // The default check refuses too.
    auto plain = MakeField<KeyBindingEntryControl>({10, 50, 100, 20});
    plain->TakeKeyboardFocus();
    EXPECT_TRUE(Press(Keycode::D));
    EXPECT_TRUE(plain->HasKeyboardFocus());
}

TEST_F(KeyBindingEntryTest, ADisabledFieldTakesNothingAndDrawsItsDisabledColour) {
    field->Binding = KeyChord(Keycode::A);
    field->AcceptedColour = ArgbColor(0xFF00FF00u);
    field->RejectedColour = ArgbColor(0xFFFF0000u);
    field->DisabledColour = ArgbColor(0xFF808080u);
    field->DrawPassA();
    EXPECT_EQ(regular.draws.back().Colour, field->AcceptedColour);
    EXPECT_EQ(regular.draws.back().Text, KeyChordDisplayText(KeyChord(Keycode::A)));
    accept = false;
    // Nothing but the flag has changed since the last draw, so the colour must come from asking
    // the check again while drawing.
    field->DrawPassA();
    EXPECT_EQ(regular.draws.back().Colour, field->RejectedColour);

    field->Disabled = true;
    EXPECT_FALSE(Send(Kind::Down, 120, 75));
    EXPECT_FALSE(field->HasKeyboardFocus());
    field->DrawPassA();
    EXPECT_EQ(regular.draws.back().Colour, field->DisabledColour);
    field->Disabled = false;
    field->TakeKeyboardFocus();
    // Disabling after the focus was taken shows that the key path tests the flag too, not just the
    // tap.
    field->Disabled = true;
    EXPECT_FALSE(Press(Keycode::B));
    EXPECT_EQ(field->Binding, KeyChord(Keycode::A));
}

TEST_F(KeyBindingEntryTest, AWideTextIsClippedAtTheRightInset) {
    field->Binding = KeyChord(Keycode::A);
    const int32_t width = regular.Measure(field->DisplayText()).X;
    // The text starts 5 pixels in (110 + 5 = 115) and needs the same inset on the right, so width
    // + 10 is the narrowest field that fits it. One pixel less leaves width + 9 - 10 = width - 1
    // for the clip.
    field->Bounds.Width = width + 10;
    field->DrawPassA();
    EXPECT_TRUE(target.clips.empty()) << "a fitting text";
    EXPECT_EQ(regular.draws.back().X, 115.0f);
    field->Bounds.Width = width + 9;
    field->DrawPassA();
    ASSERT_EQ(target.clips.size(), 1u);
    EXPECT_EQ(target.clips[0], IntRect(115, 70, width - 1, 20));
    // A clip that was not ended would go on cutting whatever is drawn next.
    EXPECT_EQ(target.clipEnds, 1);
}

TEST_F(KeyBindingEntryTest, TheTextBlinksWithAPeriodOfThirtyTicksWhileFocused) {
    field->Binding = KeyChord(Keycode::A);
    for (int tick = 0; tick < 20; ++tick) field->Tick();
    EXPECT_TRUE(field->TextVisible()) << "no blink without the focus";
    field->TakeKeyboardFocus();
    std::vector<bool> visible;
    for (int tick = 0; tick < 45; ++tick) {
        field->Tick();
        visible.push_back(field->TextVisible());
    }
    // The index is one behind the tick count: the text shows after ticks 1 to 14, hides after 15
    // to 29, shows after 30 to 44 and hides again after 45. The loop therefore ends in a hidden
    // phase, which the draw below relies on.
    for (int tick = 0; tick < 45; ++tick)
        EXPECT_EQ(visible[tick], tick < 14 || (tick >= 29 && tick < 44)) << "after tick " << tick + 1;
    regular.draws.clear();
    field->DrawPassA();
    EXPECT_TRUE(regular.draws.empty()) << "the hidden phase draws no text";
}

TEST_F(KeyBindingEntryTest, InAScrollAreaOnlyAReleaseInsideFocuses) {
    auto area = std::make_shared<ScrollAreaControl>();
    area->Bounds = IntRect(0, 0, 200, 100);
    area->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
    area->TouchDragScrolling = true;
    area->DragThreshold = 8;
    panel->AddChild(area);
    // The area stacks its children: the field on top, a filler below.
    auto listed = MakeField<KeyBindingEntryControl>({0, 0, 150, 40}, area.get());
    auto filler = std::make_shared<WidgetNode>();
    filler->Bounds = IntRect(0, 0, 150, 200);
    area->AddChild(filler);

    // Inside a scroll area the press is merely remembered, as it may still turn into a drag of the
    // list.
    EXPECT_TRUE(Send(Kind::Down, 120, 75));
    EXPECT_TRUE(listed->PressPending());
    EXPECT_FALSE(listed->HasKeyboardFocus());
    Send(Kind::Up, 250, 75); // released outside
    EXPECT_FALSE(listed->PressPending());
    EXPECT_FALSE(listed->HasKeyboardFocus());
    EXPECT_EQ(root.MouseFocus(), nullptr);

    Send(Kind::Down, 120, 75);
    // One pixel of movement is below the drag threshold of 8, so this still counts as a tap.
    EXPECT_TRUE(Send(Kind::Up, 121, 76));
    EXPECT_TRUE(listed->HasKeyboardFocus());
    listed->EndEditing();

    // Each move covers 20 pixels, more than the threshold, so the area takes the mouse focus away
    // from the field and the release can no longer focus it.
    Send(Kind::Down, 120, 80);
    Send(Kind::Move, 120, 60);
    Send(Kind::Move, 120, 40);
    EXPECT_EQ(root.MouseFocus(), area.get());
    Send(Kind::Up, 120, 40);
    EXPECT_FALSE(listed->HasKeyboardFocus());
}

TEST_F(KeyBindingEntryTest, ACopyKeepsTheLookButNotTheBindingOrCallbacks) {
    field->Binding = KeyChord(Keycode::A);
    field->TextRaise = 3;
    field->AcceptedColour = ArgbColor(0xFF010203u);
    auto copy = std::dynamic_pointer_cast<KeyBindingEntryControl>(field->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->Binding.IsValid());
    EXPECT_EQ(copy->TextRaise, 3);
    EXPECT_EQ(copy->AcceptedColour, field->AcceptedColour);
    EXPECT_EQ(copy->FontName, "Regular");
    // The original would answer true here, so false shows that the copy has the default check and
    // not the fixture's.
    EXPECT_FALSE(copy->AcceptCheck());
}

} // namespace KeyBindingEntryControlTests
} // namespace Veltor::Common
