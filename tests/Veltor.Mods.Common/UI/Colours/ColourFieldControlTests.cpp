/*
 * Tests the colour field by sending pointer events, setting colours and ranges directly, and
 * reading back its picture, its drawing and its change count. Value runs from left to right and
 * saturation from bottom to top. Positions on screen are mapped into the allowed ranges, while the
 * picture itself always spans 256 by 256 pixels from black to full colour, and the ranges only
 * choose which part of it is shown.
 */
#include "Veltor.Mods.Common/UI/Colours/ColourFieldControl.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Veltor::Common {
namespace ColourFieldControlTests {

using Kind = PointerEventKind;

// A 100 x 50 field at screen (100, 50) allowing saturation 0.2 to 0.8 and
// value 0.1 to 0.9.
class ColourFieldTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        chrome = std::string(ButtonTesting::ButtonChrome) + "colour-field:\n"
                                                            "    Image: ui.png\n"
                                                            "    Regions:\n"
                                                            "        marker: 0, 50, 6, 6\n";
        UiTesting::LoadTestChrome(content, chrome.c_str());
        field->Bounds = IntRect(0, 0, 100, 50);
        field->SaturationMin = 0.2f;
        field->SaturationMax = 0.8f;
        field->ValueMin = 0.1f;
        field->ValueMax = 0.9f;
        // Set before Initialize, since the picture is expected to show this hue without a call to
        // SetRanges.
        field->Hue = 0.5f;
        field->PressSoundName = "press";
        field->Changed.Add([this] { ++changes; });
        panel->AddChild(field);
        WidgetArgs args;
        args.Set(std::string(ScrollAreaControl::SoundContextArgument), soundTables.get());
        field->Initialize(args);
    }
    uint32_t Pixel(int32_t x, int32_t y) const {
        uint8_t b[4];
        // A row is 256 pixels of four bytes, stored blue first.
        std::memcpy(b, field->FieldSheet()->Data().data() + (static_cast<size_t>(y) * 256 + x) * 4, 4);
        return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    }

    std::string chrome;
    std::shared_ptr<ColourFieldControl> field = std::make_shared<ColourFieldControl>();
    int changes = 0;
};

TEST_F(ColourFieldTest, DraggingPicksWithinTheRangesAndRaisesEachTime) {
    EXPECT_TRUE(Send(Kind::Down, 100, 50));
    EXPECT_FLOAT_EQ(field->Saturation, 0.8f) << "the top is the highest saturation";
    EXPECT_FLOAT_EQ(field->Value, 0.1f) << "the left the lowest value";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"press"});
    // The centre of the field, halfway along both axes: value 0.1 + 0.5 * 0.8 = 0.5 and saturation
    // 0.8 - 0.5 * 0.6 = 0.5.
    Send(Kind::Move, 150, 75);
    EXPECT_FLOAT_EQ(field->Value, 0.5f);
    EXPECT_FLOAT_EQ(field->Saturation, 0.5f);
    // The drag goes on outside the bounds, with both numbers held at their limits.
    Send(Kind::Move, 900, 900);
    EXPECT_FLOAT_EQ(field->Value, 0.9f);
    EXPECT_FLOAT_EQ(field->Saturation, 0.2f);
    Send(Kind::Move, -900, -900);
    EXPECT_FLOAT_EQ(field->Value, 0.1f);
    EXPECT_FLOAT_EQ(field->Saturation, 0.8f);
    // One change for the press and one for each of the three moves; the release below adds none.
    EXPECT_EQ(changes, 4);
    Send(Kind::Up, -900, -900);
    EXPECT_FALSE(field->IsDragging());
    EXPECT_FALSE(field->HasMouseFocus());
    Send(Kind::Move, 150, 75);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(ColourFieldTest, SetColourHoldsTheRangesAndRaisesOnlyOnAChange) {
    const ArgbColor colour = ArgbColor::FromHsv(0.25f, 0.5f, 0.5f);
    field->SetColour(colour);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(field->GetColour().Argb, colour.Argb);
    field->SetColour(colour);
    EXPECT_EQ(changes, 1) << "the current colour";
    // Saturation and value of 1 are cut to 0.8 and 0.9, and the cut colour still differs from the
    // current one, so the event is raised.
    field->SetColour(ArgbColor::FromHsv(0.25f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(field->Saturation, 0.8f);
    EXPECT_FLOAT_EQ(field->Value, 0.9f);
    EXPECT_EQ(changes, 2);
}

TEST_F(ColourFieldTest, SetRangesRedrawsThePictureAndCutsTheArea) {
    // The top-right pixel has full saturation and value of the hue.
    EXPECT_EQ(Pixel(255, 0), ArgbColor::FromHsv(0.5f, 1, 1).Argb);
    EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(Pixel(255, 255), 0xFFFFFFFFu);
    field->SetRanges(true, 0.0f, 0, 1, 0, 1);
    EXPECT_EQ(field->Hue, 0.5f) << "the given hue only colours the picture";
    EXPECT_EQ(Pixel(255, 0), 0xFFFF0000u);
    EXPECT_EQ(field->AreaSprite()->Bounds(), IntRect(0, 0, 255, 256));
    // With false the hue argument is ignored and the field's own 0.5 colours the picture again.
    field->SetRanges(false, 0.0f, 0, 1, 0, 1);
    EXPECT_EQ(Pixel(255, 0), ArgbColor::FromHsv(0.5f, 1, 1).Argb);
    field->SetRanges(false, 0.0f, 0.5f, 1, 0, 0.5f);
    // Half of each range halves the area: 255 * 0.5 is cut to 127 and 256 * 0.5 is 128. It starts
    // at the top because the highest saturation is there.
    EXPECT_EQ(field->AreaSprite()->Bounds(), IntRect(0, 0, 127, 128));
    EXPECT_EQ(changes, 0);
    // Restores the full ranges, which the marker positions below depend on.
    field->SetRanges(false, 0.0f, 0, 1, 0, 1);

    // The marker: centred on (value, saturation), filled with the colour.
    field->Value = 0.5f;
    field->Saturation = 0.5f;
    target.sprites.clear();
    target.shapes.clear();
    field->DrawPassA();
    ASSERT_EQ(target.sprites.size(), 2u);
    // The second sprite is the marker. Value 0.5 of a width of 100 is 50, saturation 0.5 of a
    // height of 50 is 25, and half of the 6-pixel marker is taken off each.
    EXPECT_EQ(target.sprites[1].Position.X, 100.0f + 50 - 3);
    EXPECT_EQ(target.sprites[1].Position.Y, 50.0f + 25 - 3);

    // A copy builds its own sheet; removal releases it.
    auto copy = std::static_pointer_cast<ColourFieldControl>(field->Clone());
    ASSERT_NE(copy->FieldSheet(), nullptr);
    EXPECT_NE(copy->FieldSheet(), field->FieldSheet());
    copy->Changed.Raise();
    EXPECT_EQ(changes, 1) << "the copy keeps the handlers";
    panel->RemoveChild(field.get());
    // The fixture still holds the field after its removal, so it can be asked for its sheet.
    EXPECT_EQ(field->FieldSheet(), nullptr);
}

} // namespace ColourFieldControlTests
} // namespace Veltor::Common
