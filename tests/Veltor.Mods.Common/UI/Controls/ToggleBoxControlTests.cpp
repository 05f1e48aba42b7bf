/*
 * Checks how a toggle box draws its mark, label and panel from values that it asks for at each
 * draw. The fixture places one box whose checked state comes from a fixture flag, so a test
 * changes the flag or a setting, draws, and reads the recorded sprites and texts. Nothing is
 * clicked: only drawing and cloning are covered.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Common {
namespace ToggleBoxControlTests {

// The two colours differ so that a drawn label shows whether the normal or the disabled colour was
// used.
constexpr ArgbColor Green(0xFF00FF00u), Grey(0xFF808080u);

class ToggleBoxControlTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        box = Make<ToggleBoxControl>({10, 20, 100, 20}); // (110, 70) on the screen
        box->LabelTextSource = [] { return std::string("Sound"); };
        // Reads the flag through the fixture at each call, so changing it needs no call on the
        // box.
        box->CheckedSource = [this] { return checked; };
        box->LabelColour = Green;
        box->InactiveLabelColour = Grey;
    }
    // The mark: the last sprite drawn.
    const UiTesting::SpriteDraw& Mark() const { return target.sprites.back(); }

    std::shared_ptr<ToggleBoxControl> box;
    bool checked = false;
};

TEST_F(ToggleBoxControlTest, TheMarkFollowsTheKindAndTheAnswerAtTheNextDraw) {
    struct Case {
        const char* kind;
        bool checked;
        int32_t sourceX, sourceY;
    };
    // The kind selects the row of the sheet and the checked state the column: y is 30 for "tick"
    // and 40 for "cross", x is 30 when checked and 40 when not. The last row repeats the first to
    // show that nothing sticks from earlier draws.
    const Case cases[] = {
        {"tick", false, 40, 30},  {"tick", true, 30, 30},  {"cross", true, 30, 40},
        {"cross", false, 40, 40}, {"tick", false, 40, 30},
    };
    for (const Case& c : cases) {
        box->MarkKind = c.kind;
        checked = c.checked;
        box->DrawPassA();
        EXPECT_EQ(Mark().Source.X, c.sourceX) << c.kind << c.checked;
        EXPECT_EQ(Mark().Source.Y, c.sourceY) << c.kind << c.checked;
    }
    // Centred in the 20 x 20 box at (110, 70): a 4 x 4 mark at
    // 110 + 20 - (4 + 20) / 2 = 118, 70 + (20 - 4) / 2 = 78.
    box->MarkKind = "cross";
    box->DrawPassA();
    EXPECT_EQ(Mark().Position.X, 118.0f);
    EXPECT_EQ(Mark().Position.Y, 78.0f);
    // A replaced kind source wins over the field.
    box->MarkKindSource = [] { return std::string("tick"); };
    box->DrawPassA();
    EXPECT_EQ(Mark().Source.Y, 30);
    box->MarkKindSource = [] { return std::string("missing"); };
    // A kind without a matching sprite raises at the draw, not when the source is set.
    EXPECT_THROW(box->DrawPassA(), NullReferenceError);
}

TEST_F(ToggleBoxControlTest, TheLabelStartsOneAndAHalfBoxHeightsRightWhateverTheAlignment) {
    regular.Top = 2;
    for (int32_t alignment : {0, 1, 2}) {
        box->TextAlignment = alignment;
        box->DrawPassA();
        const UiTesting::TextDraw& d = regular.draws.back();
        // 110 + 20 * 3 / 2 = 140 for all three alignments, so the label ignores the setting.
        EXPECT_EQ(d.X, 140.0f) << alignment;
        EXPECT_EQ(d.Y, 74.0f) << alignment; // 70 + (20 - 2 - 10) / 2
        EXPECT_EQ(d.Kind, "plain");
        EXPECT_EQ(d.Colour, Green);
    }
    box->OutlineText = true;
    // Differs from the expected 2, which shows that this width is not used.
    box->OutlineWidth = 5;
    box->DrawPassA();
    EXPECT_EQ(regular.draws.back().Kind, "outline");
    EXPECT_EQ(regular.draws.back().Extra, 2) << "a fixed outline";
}

TEST_F(ToggleBoxControlTest, ADisabledBoxDrawsItsDisabledPanelMarkAndColour) {
    box->Disabled = true;
    box->DrawPassA();
    // Disabled marks have their own columns: 60 unchecked and 50 checked, against 40 and 30 when
    // enabled.
    EXPECT_EQ(Mark().Source.X, 60);
    EXPECT_EQ(regular.draws.back().Colour, Grey);
    EXPECT_EQ(FirstSpriteX(), 6) << "the disabled box panel";
    checked = true;
    box->DrawPassA();
    EXPECT_EQ(Mark().Source.X, 50);
}

TEST_F(ToggleBoxControlTest, ACopyKeepsItsSettingsAndOutlivesTheSource) {
    box->BoxPanelName = "checkbox";
    box->MarkKind = "cross";
    auto copy = std::static_pointer_cast<ToggleBoxControl>(box->Clone());
    EXPECT_EQ(copy->Type().Name(), "ToggleBoxControl");
    EXPECT_EQ(copy->MarkKind, "cross");
    EXPECT_EQ(copy->LabelColour, Green);
    // The panel's reference and the fixture's both have to go before the source is really
    // destroyed. A copied kind source that still pointed at the old box would then read freed
    // memory in the draw below.
    panel->RemoveChild(box.get());
    box.reset();
    panel->AddChild(copy);
    copy->DrawPassA();
    EXPECT_EQ(Mark().Source.Y, 40) << "the copied kind source answers what the source had";
    EXPECT_EQ(regular.draws.back().Text, "Sound");
}

} // namespace ToggleBoxControlTests
} // namespace Veltor::Common
