/*
 * Checks two sliders that change the plain one: one maps the track to values along an exponential
 * curve, the other draws a strip of hues with a marker on it. The first is tested by its
 * conversions alone, without a panel. The hue strip builds its picture when it is initialised and
 * needs a marker image from the loaded chrome, so the fixture loads the chrome before it makes a
 * strip.
 */
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ExponentialSliderControl.h"
#include "Veltor.Mods.Common/UI/Colours/HueStripSliderControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Veltor::Common {
namespace SliderVariantsTests {

using SliderVariantsTest = ButtonTesting::ButtonTest;

TEST_F(SliderVariantsTest, TheExponentialSliderGivesSmallValuesMostOfTheTrack) {
    // 110 x 10: the thumb's centre travels from X 5 to 105.
    auto slider = std::make_shared<ExponentialSliderControl>();
    slider->Bounds = IntRect(0, 0, 110, 10);
    EXPECT_EQ(slider->ValueAt(5), 0.0f);
    // The curve starts near 0.001, while the very start of the track gives exactly 0, so the first
    // pixel already jumps to about 0.001. Halfway along, the value is still just 0.0316.
    EXPECT_NEAR(slider->ValueAt(6), 0.001, 0.0001);
    EXPECT_NEAR(slider->ValueAt(55), 0.0316, 0.0001);
    EXPECT_EQ(slider->ValueAt(105), 1.0f) << "1.00024 is cut to 1";
    EXPECT_EQ(slider->ValueAt(-50), 0.0f);
    EXPECT_EQ(slider->PositionOf(0), 5);
    EXPECT_EQ(slider->PositionOf(0.001f), 5);
    EXPECT_EQ(slider->PositionOf(0.0316f), 54) << "truncated from about 55";
    // The way back is cut to whole pixels. The end of the curve lies slightly above 1, so 1 itself
    // falls just short of 105 and becomes 104; a value does not always return to the pixel it came
    // from.
    EXPECT_EQ(slider->PositionOf(1), 104);
    // Over another range the fraction scales it.
    slider->Minimum = 10;
    slider->Maximum = 20;
    EXPECT_EQ(slider->ValueAt(105), 20.0f);
    EXPECT_EQ(slider->PositionOf(10), 5);
    slider->Maximum = 10;
    EXPECT_EQ(slider->PositionOf(15), 5) << "equal bounds";
    auto copy = slider->Clone();
    EXPECT_NE(dynamic_cast<ExponentialSliderControl*>(copy.get()), nullptr);
}

class HueStripTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        chrome = std::string(ButtonTesting::ButtonChrome) + "hue-slider:\n"
                                                            "    Image: ui.png\n"
                                                            "    Regions:\n"
                                                            "        marker: 0, 50, 8, 14\n";
        UiTesting::LoadTestChrome(content, chrome.c_str());
    }
    // Sets the bounds and joins the panel before initialising. The panel keeps the strip alive
    // until it is removed.
    std::shared_ptr<HueStripSliderControl> MakeStrip(IntRect bounds) {
        auto strip = std::make_shared<HueStripSliderControl>();
        strip->Bounds = bounds;
        panel->AddChild(strip);
        WidgetArgs args;
        strip->Initialize(args);
        return strip;
    }
    // Puts the bytes together lowest first, so the result reads as alpha, red, green, blue on any
    // host. The sheet is one row high, so x alone gives the offset. The cast is there to reach the
    // data and nothing is written through it.
    static uint32_t Pixel(const Sheet& sheet, int32_t x) {
        uint8_t bytes[4];
        std::memcpy(bytes, const_cast<Sheet&>(sheet).Data().data() + x * 4, 4);
        return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    }
    std::string chrome;
};

TEST_F(HueStripTest, TheStripHoldsEveryHueRedAtBothEnds) {
    auto strip = MakeStrip({0, 0, 110, 10});
    ASSERT_NE(strip->StripSheet(), nullptr);
    EXPECT_EQ(strip->StripSheet()->Size(), Int2Pair(256, 1));
    EXPECT_EQ(strip->StripSprite()->Bounds(), IntRect(0, 0, 256, 1));
    EXPECT_EQ(strip->StripSprite()->Channel(), SpriteFrame::FullColourChannel);
    EXPECT_EQ(Pixel(*strip->StripSheet(), 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(*strip->StripSheet(), 255), 0xFFFF0000u);
    // The hue goes once round over columns 0 to 255, so a third of the way, 85, is pure green and
    // two thirds, 170, is pure blue.
    EXPECT_EQ(Pixel(*strip->StripSheet(), 85), 0xFF00FF00u);
    EXPECT_EQ(Pixel(*strip->StripSheet(), 170), 0xFF0000FFu);

    // A copy builds its own; removal releases the strip.
    auto copy = std::static_pointer_cast<HueStripSliderControl>(strip->Clone());
    ASSERT_NE(copy->StripSheet(), nullptr);
    EXPECT_NE(copy->StripSheet(), strip->StripSheet());
    // A weak pointer watches the sheet without owning it; a shared one would keep it alive and
    // defeat the check.
    std::weak_ptr<Sheet> sheet = strip->StripSheet();
    panel->RemoveChild(strip.get());
    EXPECT_EQ(strip->StripSheet(), nullptr);
    EXPECT_TRUE(sheet.expired());
    EXPECT_EQ(Pixel(*copy->StripSheet(), 85), 0xFF00FF00u);
}

TEST_F(HueStripTest, TheMarkerIsCentredOnTheHeldPosition) {
    // At screen (100, 50); the marker is 8 x 14.
    struct Case {
        IntRect bounds;
        float value;
        float markerX, markerY;
    } cases[] = {
        {{0, 0, 110, 10}, 0.5f, 100 + 55 - 4, 50 - 2},
        {{0, 0, 110, 10}, 0.0f, 100 + 5 - 4, 50 - 2},
        // Narrower than its height and the marker: the position -6 is held
        // at 0, and the marker reaches out of the control.
        {{0, 0, 4, 20}, 1.0f, 100 - 4, 50 + 3},
    };
    for (const Case& c : cases) {
        auto strip = MakeStrip(c.bounds);
        strip->SetValue(c.value);
        target.sprites.clear();
        strip->DrawPassA();
        // The order counts: the strip is drawn first, so the marker lies on top of it.
        ASSERT_EQ(target.sprites.size(), 2u);
        EXPECT_EQ(target.sprites[0].Source, IntRect(0, 0, 256, 1));
        EXPECT_EQ(target.sprites[0].Position.X, 100.0f);
        EXPECT_FLOAT_EQ(target.sprites[0].Scale.X * 256, static_cast<float>(c.bounds.Width));
        EXPECT_EQ(target.sprites[1].Position.X, c.markerX) << c.value;
        EXPECT_EQ(target.sprites[1].Position.Y, c.markerY) << c.value;
        panel->RemoveChild(strip.get());
    }
}

TEST_F(HueStripTest, AMissingMarkerFailsTheInitialisation) {
    // Replaces the fixture's chrome with one that has no marker for the strip.
    UiTesting::LoadTestChrome(content, ButtonTesting::ButtonChrome);
    auto strip = std::make_shared<HueStripSliderControl>();
    WidgetArgs args;
    EXPECT_THROW(strip->Initialize(args), InvalidOperationError);
}

} // namespace SliderVariantsTests
} // namespace Veltor::Common
