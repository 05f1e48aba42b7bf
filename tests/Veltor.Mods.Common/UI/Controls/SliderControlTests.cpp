/*
 * Checks how a slider turns pointer positions into values and back, and when it reports a change.
 * In the normal mode a press moves the thumb to the pointer and the slider follows until the
 * release; in tap mode a press and release in the same outer third steps the value. The fixture's
 * handler collects the reported values in one list, so tests clear it after setting a starting
 * value. Drawing matters as well as input, because a draw asks the value source and can itself
 * raise a change.
 */
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"

#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SliderControlTests {

using Kind = PointerEventKind;

// A slider in the panel: 110 x 10 at screen (100, 50), so the thumb's
// centre travels 100 pixels from X 105 to 205.
class SliderTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        slider = MakeSlider({0, 0, 110, 10}, panel.get());
    }
    // Sliders made here all report into the same list, including those placed in a scroll area.
    std::shared_ptr<SliderControl> MakeSlider(IntRect bounds, WidgetNode* parent) {
        auto s = std::make_shared<SliderControl>();
        s->Bounds = bounds;
        s->TapFontName = "Regular";
        s->ValueChanged.Add([this](float v) { raised.push_back(v); });
        parent->AddChild(s);
        return s;
    }
    // Empties the record after reading it, so the next call returns just the texts drawn since
    // this one.
    std::vector<std::string> Drawn() {
        std::vector<std::string> texts;
        for (const UiTesting::TextDraw& d : regular.draws) texts.push_back(d.Text);
        regular.draws.clear();
        return texts;
    }

    std::shared_ptr<SliderControl> slider;
    std::vector<float> raised;
};

TEST_F(SliderTest, SetValueHoldsTheBoundsAndRaisesOnlyOnAChange) {
    slider->SetValue(0);
    EXPECT_TRUE(raised.empty()) << "the current value";
    slider->SetValue(3);
    EXPECT_EQ(slider->Value, 1.0f);
    // Both 3 and 2 are cut to 1, so the second call finds the value unchanged and the list keeps
    // its single entry.
    slider->SetValue(2);
    EXPECT_EQ(raised, std::vector<float>{1.0f});
    // NaN needs its own rule, as comparisons with it are false and a plain range check would let
    // it through.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->Value, 0.0f) << "NaN counts as the minimum";

    // Positions count from the slider's left edge. The thumb is as wide as the slider is high, 10,
    // so its centre runs from 5 to 110 - 5 = 105, and position 55 gives (55 - 5) / 100 = 0.5.
    EXPECT_EQ(slider->PositionOf(0), 5);
    EXPECT_EQ(slider->PositionOf(1), 105);
    EXPECT_EQ(slider->ValueAt(55), 0.5f);
    // Degenerate shapes stay defined.
    slider->Minimum = slider->Maximum = 0.5f;
    // With equal bounds the range is 0 and cannot be divided by, so the thumb rests at the start.
    EXPECT_EQ(slider->PositionOf(0.7f), 5);
    EXPECT_EQ(slider->ValueAt(80), 0.5f);
    slider->Minimum = 0;
    // Now the slider is as wide as its thumb. The travel is 0, and any position has to give the
    // minimum instead of a division by zero.
    slider->Bounds.Width = 10;
    EXPECT_EQ(slider->ValueAt(80), 0.0f);
    EXPECT_EQ(slider->PositionOf(0.7f), 5);
}

TEST_F(SliderTest, APressJumpsThereAndTheThumbFollowsUntilTheRelease) {
    slider->SetValue(0.5f);
    raised.clear();
    EXPECT_EQ(slider->ThumbRect(), IntRect(150, 50, 10, 10));
    // X 130 is 30 pixels into the slider, so the value becomes (30 - 5) / 100 = 0.25.
    EXPECT_TRUE(Send(Kind::Down, 130, 55)) << "the thumb jumped under the pointer";
    EXPECT_EQ(slider->Value, 0.25f);
    EXPECT_TRUE(slider->Dragging);
    Send(Kind::Move, 180, 80);
    EXPECT_EQ(slider->Value, 0.75f) << "followed outside the slider";
    Send(Kind::Move, 400, 80);
    EXPECT_EQ(slider->Value, 1.0f);
    Send(Kind::Up, 400, 80);
    EXPECT_FALSE(slider->Dragging);
    EXPECT_FALSE(slider->HasMouseFocus());
    // Comes after the release, so it must add nothing to the three values checked next.
    Send(Kind::Move, 130, 55);
    EXPECT_EQ(raised, (std::vector<float>{0.25f, 0.75f, 1.0f}));

    EXPECT_FALSE(Send(Kind::Down, 130, 55, 1, PointerButtons::Right));
    slider->Disabled = true;
    Send(Kind::Down, 130, 55);
    EXPECT_EQ(slider->Value, 1.0f);
}

TEST_F(SliderTest, TapsInTheOuterZonesStepTheValue) {
    slider->TapMode = true;
    slider->Bounds.Width = 90; // zones from 100, 130 and 160
    slider->SetValue(0.5f);
    raised.clear();
    // The cases share one slider, so each starts from the value the last one left: 170 to 185
    // lifts 0.5 to 0.6, and 105 to 129 brings it back to 0.5. X 129 is the last pixel of the left
    // zone. A press in the middle zone is held like the others but steps nothing.
    struct Case {
        int32_t down, up;
        float after;
    } cases[] = {
        {170, 145, 0.5f},                                                       // pressed right, released in the middle
        {170, 185, 0.6f}, {105, 129, 0.5f}, {145, 145, 0.5f}, {170, 300, 0.5f}, // released outside
    };
    for (const Case& c : cases) {
        Send(Kind::Down, c.down, 55);
        EXPECT_TRUE(slider->TapPressed());
        Send(Kind::Up, c.up, 55);
        EXPECT_NEAR(slider->Value, c.after, 1e-6) << c.down << " to " << c.up;
        EXPECT_FALSE(slider->TapPressed());
        EXPECT_FALSE(slider->HasMouseFocus());
    }
    // A full step would give 1.05, which is cut to 1; the second tap then has no room left.
    slider->SetValue(0.95f);
    Send(Kind::Down, 170, 55);
    Send(Kind::Up, 170, 55);
    EXPECT_EQ(slider->Value, 1.0f) << "stops at the maximum";
    Send(Kind::Down, 170, 55);
    Send(Kind::Up, 170, 55);
    EXPECT_EQ(slider->Value, 1.0f);

    slider->DrawPassA();
    // With bounds 0 and 1 the middle text is a percentage.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"-", "100%", "+"}));
    slider->Minimum = -2;
    slider->Maximum = 2;
    slider->SetValue(1.5f);
    slider->DrawPassA();
    EXPECT_EQ(Drawn()[1], "2") << "whole bounds show whole values";
    // One fractional bound is enough to show the fraction, so 1.5 is no longer rounded to 2.
    slider->Maximum = 2.5f;
    slider->DrawPassA();
    EXPECT_EQ(Drawn()[1], "1.5");
}

TEST_F(SliderTest, ATapThatBecomesAListDragChangesNothing) {
    auto area = std::make_shared<ScrollAreaControl>();
    area->Bounds = IntRect(0, 100, 200, 100);
    area->TouchDragScrolling = true;
    area->DragThreshold = 8;
    area->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
    panel->AddChild(area);
    auto inList = MakeSlider({0, 0, 90, 20}, area.get());
    // Makes the content 220 pixels high in an area of 100, so that there is something to scroll.
    Make<ClickableControl>({0, 0, 150, 200}, area.get());
    inList->TapMode = true;
    inList->SetValue(0.5f);
    const Int2Pair origin = inList->RenderOrigin();
    // 80 pixels in is the right zone of a slider 90 wide. A completed tap would give 0.6, which
    // makes the unchanged 0.5 below meaningful.
    const int32_t x = origin.X + 80, y = origin.Y + 10;
    Send(Kind::Down, x, y);
    // The 12 pixels exceed the threshold of 8, so the area takes over the gesture and the pending
    // tap is dropped.
    Send(Kind::Move, x, y - 12);
    Send(Kind::Move, x, y - 30);
    Send(Kind::Up, x, y - 30);
    EXPECT_LT(area->CurrentOffset, 0.0f) << "the list scrolled";
    EXPECT_EQ(inList->Value, 0.5f);
    EXPECT_FALSE(inList->TapPressed());
}

TEST_F(SliderTest, TheSourceIsPolledAtEveryDrawAndCopiesKeepTheirHandlers) {
    float source = 0.3f;
    slider->ValueSource = [&source] { return source; };
    slider->DrawPassA();
    EXPECT_EQ(raised, std::vector<float>{0.3f});
    // The source still answers 0.3, so this draw raises nothing more.
    slider->DrawPassA();
    EXPECT_EQ(raised.size(), 1u);

    // A copy of a slider with its own source follows itself, and raises to
    // the handlers of the original.
    auto plain = std::make_shared<SliderControl>();
    int changes = 0;
    plain->ValueChanged.Add([&changes](float) { ++changes; });
    plain->Bounds = IntRect(0, 0, 110, 10);
    plain->SetValue(0.2f);
    auto copy = std::static_pointer_cast<SliderControl>(plain->Clone());
    EXPECT_EQ(copy->Value, 0.2f);
    copy->SetValue(0.9f);
    // Had the copy kept asking the original for its value, this draw would pull it back to 0.2.
    copy->DrawPassA();
    EXPECT_EQ(copy->Value, 0.9f) << "the copy's draw keeps its own value";
    // One change comes from setting the original to 0.2 and one from setting the copy to 0.9.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(plain->Value, 0.2f);
    // A screen's source is shared.
    auto bound = std::static_pointer_cast<SliderControl>(slider->Clone());
    source = 0.6f;
    bound->DrawPassA();
    EXPECT_EQ(bound->Value, 0.6f);
}

TEST_F(SliderTest, TickMarksSpreadOverTheTrack) {
    const std::string chrome = std::string(ButtonTesting::ButtonChrome) + "slider:\n"
                                                                          "    Image: ui.png\n"
                                                                          "    Regions:\n"
                                                                          "        tick: 0, 50, 4, 3\n";
    UiTesting::LoadTestChrome(content, chrome.c_str());
    // Track: X 104, width 102, bottom 50 + 2 + 5 = 57.
    struct Case {
        int32_t count;
        std::vector<float> xs;
    } cases[] = {{0, {}}, {1, {103}}, {2, {103, 201}}, {3, {103, 152, 201}}};
    // The marks are 4 wide, so the last one starts 102 - 4 = 98 pixels after the first: 103 + 98 =
    // 201, and a third falls halfway at 152. A single mark stands at the start, where dividing by
    // the count less one would fail. The slider draws other sprites too, so the marks are picked
    // out by their source row, 50.
    for (const Case& c : cases) {
        slider->TickCount = c.count;
        target.sprites.clear();
        slider->DrawPassA();
        std::vector<float> xs;
        for (const UiTesting::SpriteDraw& d : target.sprites)
            if (d.Source.Y == 50) {
                xs.push_back(d.Position.X);
                EXPECT_EQ(d.Position.Y, 57.0f);
            }
        EXPECT_EQ(xs, c.xs) << c.count;
    }
}

} // namespace SliderControlTests
} // namespace Veltor::Common
