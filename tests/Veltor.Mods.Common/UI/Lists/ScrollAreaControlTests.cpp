/*
 * Exercises a scrolling area from layout to input: stacking rows, keeping the offset in range,
 * easing towards a target, drawing the bar, dragging, and following a bound collection. Scrolling
 * down makes the offset negative, so 204 pixels of content in a 60 pixel area run from 0 to -144.
 * TargetOffset is where a smooth scroll is heading and CurrentOffset is what has been reached. The
 * main fixture puts one area at (10, 20), sized 100 x 60, under the shared root, with time set by
 * hand and sounds recorded. Changes to a bound list reach the children only when the delayed
 * actions run.
 */
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Collections/NotifyingList.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/StackedListLayout.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScrollAreaControlTests {

// Expected offsets are computed from this value and not written as literals, because the scroll
// speed depends on whether settings are loaded when the test runs.
float Speed() {
    static const GameSettings defaults;
    return HasSettings() ? CurrentSettings().Game.UIScrollSpeed : defaults.UIScrollSpeed;
}

// A row that counts its draws and remembers which item it shows.
class Row final : public WidgetNode {
public:
    explicit Row(int32_t height, int value = 0) : Value(value) { Bounds = IntRect(0, 0, 50, height); }
    void DrawPassA() override { ++draws; }
    int Value;
    int draws = 0;
};

// Topmost over the whole window: counts the moves the root sends, takes
// nothing.
class MoveCounter final : public WidgetNode {
public:
    MoveCounter() { IgnoreMouseOver = true; }
    bool HitTest(Int2Pair) const override { return true; }
    // Returning false lets the event go on to the widgets below. The count also includes moves a
    // test sends itself, so tests that compare it send none.
    bool HandleMouse(const PointerInput& input) override {
        if (input.Kind == PointerEventKind::Move) ++moves;
        return false;
    }
    int moves = 0;
};

PointerInput Pointer(PointerEventKind kind, int32_t x, int32_t y, PointerButtons buttons = PointerButtons::Left) {
    PointerInput input;
    input.Kind = kind;
    input.Buttons = buttons;
    input.Position = {x, y};
    return input;
}

std::shared_ptr<ScrollAreaControl> MakeArea(IntRect bounds) {
    auto area = std::make_shared<ScrollAreaControl>();
    area->Bounds = bounds;
    return area;
}

// A row's Y is the edge plus the heights and spacings before it. With edge 3, spacing 4 and
// heights 10 and 20, the rows sit at 3 and 3 + 10 + 4 = 17, and the content is 17 + 20 + 3 = 40
// high, with no spacing after the last row. A hidden row keeps its room unless CollapseHidden is
// set. In that case it gets the Y of the row after it.
TEST(StackedListLayoutTest, StacksRowsWithTheAreasSpacing) {
    struct Case {
        int32_t edge, spacing;
        bool collapse;
        std::vector<int32_t> heights;
        std::vector<bool> shown;
        std::vector<int32_t> ys;
        int32_t contentHeight;
    };
    const Case cases[] = {
        {2, 0, false, {10}, {true}, {2}, 14},
        {2, 0, false, {10, 20}, {true, true}, {2, 12}, 34},
        {3, 4, false, {10, 20}, {true, true}, {3, 17}, 40},
        {2, 0, true, {10, 20, 30}, {true, false, true}, {2, 12, 12}, 44},
        {2, 0, false, {10, 20, 30}, {true, false, true}, {2, 12, 32}, 64},
    };
    for (const Case& c : cases) {
        auto area = MakeArea({0, 0, 100, 50});
        area->TopBottomSpacing = c.edge;
        area->ItemSpacing = c.spacing;
        area->CollapseHidden = c.collapse;
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            auto row = std::make_shared<Row>(c.heights[i]);
            // Set before the row is added, because adding already places the row and has to know
            // whether it is hidden.
            row->Visible = c.shown[i];
            area->AddChild(row);
        }
        std::vector<int32_t> placed;
        for (const auto& child : area->Children()) placed.push_back(child->Bounds.Y);
        EXPECT_EQ(placed, c.ys) << "placed, edge " << c.edge;
        EXPECT_EQ(area->ContentHeight, c.contentHeight);
        // The positions are spoiled on purpose, so that Reflow has to work out each one again and
        // cannot pass on what AddChild left behind.
        for (const auto& child : area->Children()) child->Bounds.Y = -99;
        area->Layout->Reflow();
        placed.clear();
        for (const auto& child : area->Children()) placed.push_back(child->Bounds.Y);
        EXPECT_EQ(placed, c.ys) << "reflowed, edge " << c.edge;
        EXPECT_EQ(area->ContentHeight, c.contentHeight);
    }
    auto empty = MakeArea({0, 0, 100, 50});
    empty->TopBottomSpacing = 3;
    empty->ItemSpacing = 4;
    empty->Layout->Reflow();
    // With no rows the sum is two edges less one spacing: 2 * 3 - 4 = 2. The spacing taken off is
    // the one that would follow a last row.
    EXPECT_EQ(empty->ContentHeight, 2);
}

// The arrows are 4 x 6; the panels 2-pixel nine-part panels.
constexpr const char* Images = "scrollbar:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        up_arrow: 0, 0, 4, 6\n"
                               "        down_arrow: 8, 0, 4, 6\n"
                               "        down_arrow-disabled: 16, 0, 4, 6\n"
                               "scrollpanel-bg:\n"
                               "    Image: ui.png\n"
                               "    PanelRegion: 0, 10, 2, 2, 2, 2, 2, 2\n"
                               "scrollpanel-button:\n"
                               "    Image: ui.png\n"
                               "    PanelRegion: 0, 20, 2, 2, 2, 2, 2, 2\n";

// Fixture with a renderer, the bar's images and one attached area. The root and the delayed action
// queue are shared by the whole process, so they are reset before and after each test to keep
// widgets and queued work from leaking into the next one.
class ScrollAreaTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        Veltor::Testing::RendererTest::SetUp();
        MakeRenderer();
        UiTesting::LoadTestChrome(content, Images);
        root.Reset();
        root.SetClock(clock);
        root.SetLayoutWindowSize({800, 600});
        ReplaceSharedDelayedActionQueue();
        area = Attach(MakeArea({10, 20, 100, 60}));
        // Added after the area, so it lies above it and sees moves first.
        root.Root().AddChild(counter);
    }
    void TearDown() override {
        // Widgets are dropped first, then queued work and cached graphics, and the base fixture
        // goes last.
        root.Reset();
        ReplaceSharedDelayedActionQueue();
        StaticGraphicsCache::ReleaseAll();
        Veltor::Testing::RendererTest::TearDown();
    }

    // Readies an area for the tests and puts it under the root. Its time comes from now, so easing
    // advances only when a test raises that value. The two sound names differ, which lets a test
    // tell a press that was taken from one that was refused.
    std::shared_ptr<ScrollAreaControl> Attach(std::shared_ptr<ScrollAreaControl> made) {
        made->RunTimeMilliseconds = [this] { return now; };
        made->PlaySound = [this](const std::string& name) { sounds.push_back(name); };
        made->PressSoundName = "press";
        made->RefusedPressSoundName = "refused";
        root.Root().AddChild(made);
        return made;
    }
    void AddRows(std::initializer_list<int32_t> heights) {
        for (int32_t h : heights) area->AddChild(std::make_shared<Row>(h));
    }
    // Tests of the bar draw before they read its rectangles or press on it, and draw again after a
    // scroll or a new placement before reading them once more.
    void Draw() { area->DrawPassAOuter(); }
    bool Send(const PointerInput& input) { return root.HandleMouseInput(input); }

    Veltor::Testing::TestGraphicsContent content;
    WidgetRoot& root = WidgetRoot::Instance();
    ManualMillisecondClock clock{5000};
    int64_t now = 1000;
    std::vector<std::string> sounds;
    UiTesting::RecordingDrawTarget target;
    std::shared_ptr<MoveCounter> counter = std::make_shared<MoveCounter>();
    std::shared_ptr<ScrollAreaControl> area;
};

// Content that fits has a single resting offset, set by the alignment, and requests in either
// direction end there. For AlignBottom that is 60 - 34 = 26, the one case where the offset is
// positive.
TEST_F(ScrollAreaTest, ShortContentCannotScrollAndSitsByItsAlignment) {
    AddRows({10, 20}); // 34 in an area 60 high
    Draw();
    EXPECT_EQ(area->ThumbRect().Height, 0);
    EXPECT_TRUE(area->UpDisabled());
    EXPECT_TRUE(area->DownDisabled());
    area->ScrollBy(-3, false);
    EXPECT_EQ(area->CurrentOffset, 0.0f);
    area->ScrollBy(2, false);
    EXPECT_EQ(area->CurrentOffset, 0.0f);
    EXPECT_TRUE(area->IsAtBottom());

    area->Alignment = ScrollAreaControl::AlignBottom;
    area->ScrollToBottom(false);
    EXPECT_EQ(area->CurrentOffset, 26.0f);
    area->ScrollToTop(false);
    EXPECT_EQ(area->CurrentOffset, 26.0f);
    area->Alignment = ScrollAreaControl::AlignTop;
    area->ScrollToTop(false);
    EXPECT_EQ(area->CurrentOffset, 0.0f);

    area->RemoveChildren();
    // 56 plus the two edges of 2 gives 60. Equal heights count as fitting, so no thumb appears.
    AddRows({56}); // exactly as high as the area
    EXPECT_EQ(area->ContentHeight, 60);
    Draw();
    EXPECT_EQ(area->ThumbRect().Height, 0);
    EXPECT_TRUE(area->IsAtBottom());
}

// The range is 60 - 204 = -144 up to 0. A change of offset makes the root send a move, since other
// content now lies under the pointer. A request that changes nothing sends none.
TEST_F(ScrollAreaTest, ScrollingKeepsTheOffsetInRangeAndTellsTheRootOnlyOfChanges) {
    AddRows({100, 100}); // 204 in 60: offsets -144..0
    area->ScrollToBottom(false);
    EXPECT_EQ(area->CurrentOffset, -144.0f);
    EXPECT_TRUE(area->IsAtBottom());
    EXPECT_EQ(counter->moves, 1);
    area->ScrollToBottom(false);
    EXPECT_EQ(counter->moves, 1);
    area->ScrollBy(100, false);
    // Both ends are clamped, so the expectation holds for a slow scroll speed as well as for one
    // that would overshoot the top.
    EXPECT_EQ(area->CurrentOffset, std::max(-144.0f + 100 * Speed() > 0 ? 0.0f : -144.0f + 100 * Speed(), -144.0f));
    area->ScrollToTop(true);
    EXPECT_EQ(area->TargetOffset, 0.0f);
    EXPECT_FALSE(area->IsAtBottom());
    // A smooth request leaves the drawn offset to the draws.
    area->ScrollToTop(false);
    EXPECT_EQ(area->ChildOrigin(), Int2Pair(10, 20));
    area->SetOffset(-7.9f, false);
    // The fraction is cut off the offset before the area's position is added: -7.9 becomes -7, and
    // 20 - 7 = 13. Rounding the sum down would give 12.
    EXPECT_EQ(area->ChildOrigin(), Int2Pair(10, 13));
}

// The offset changes by just enough to bring the nearest hidden edge into view. A child already in
// sight, such as row 1 at 22 to 42, moves nothing.
TEST_F(ScrollAreaTest, ScrollToChildShowsTheChildWholeOrLeavesTheOffset) {
    AddRows({20, 20, 20, 20, 80}); // Y 2, 22, 42, 62, 82; content 164
    area->ItemSpacing = 0;
    const auto& rows = area->Children();
    area->ScrollToChild(*rows[1], false);
    EXPECT_EQ(area->CurrentOffset, 0.0f);
    EXPECT_EQ(counter->moves, 0);
    area->ScrollToChild(*rows[3], false); // bottom 82 > 60
    EXPECT_EQ(area->CurrentOffset, -22.0f);
    area->ScrollToChild(*rows[0], false); // top 2 - 22 < 0
    EXPECT_EQ(area->CurrentOffset, -2.0f);
    area->ScrollToChild(*rows[4], false); // 80 high: its bottom shows
    // The last row ends at 82 + 80 = 162 and is taller than the view. The bottom edge wins, so its
    // top 20 pixels stay hidden above.
    EXPECT_EQ(area->CurrentOffset, 60.0f - 162.0f);
    EXPECT_EQ(counter->moves, 3);
}

TEST_F(ScrollAreaTest, SmoothScrollingEasesByTheRatePerFortyMilliseconds) {
    AddRows({300});
    // Only the target changes here. The current offset stays 0 until the updates below move it.
    area->SetOffset(-90, true);
    area->UpdateSmoothScroll(); // the first step only records the time
    EXPECT_EQ(area->CurrentOffset, 0.0f);
    now += 40;
    area->UpdateSmoothScroll();
    EXPECT_NEAR(area->CurrentOffset, -90 * 0.333f, 1e-3);
    EXPECT_EQ(counter->moves, 1);
    now += 40;
    area->UpdateSmoothScroll();
    EXPECT_NEAR(area->CurrentOffset, -90 * 0.333f - (90 - 90 * 0.333f) * 0.333f, 1e-3);
    // Within a pixel it snaps to the target.
    area->CurrentOffset = -89.5f;
    // Half a pixel from the target. Without the snap, ever smaller steps would go on and each
    // would make the root send a move.
    now += 40;
    area->UpdateSmoothScroll();
    EXPECT_EQ(area->CurrentOffset, -90.0f);
    const int moves = counter->moves;
    now += 40;
    area->UpdateSmoothScroll();
    // Once the target is reached, further updates change nothing and the root is left alone.
    EXPECT_EQ(counter->moves, moves);
}

// A button is 24 pixels, or half the area's height where two of them would not fit, hence 15 in an
// area 30 high. Neighbouring parts overlap by one pixel: the background is 100 - 24 + 1 = 77 wide,
// and the track starts at 20 + 24 - 1 = 43 and is 60 - 48 + 2 = 14 high.
TEST_F(ScrollAreaTest, TheBarGeometryFollowsThePlacement) {
    AddRows({100, 100}); // 204 in 60
    auto small = Attach(MakeArea({0, 0, 100, 30}));
    EXPECT_EQ(small->ButtonSize(), 15);
    small->AddChild(std::make_shared<Row>(100));
    small->DrawPassAOuter();
    EXPECT_EQ(small->UpButtonRect(), IntRect(85, 0, 15, 15));
    EXPECT_EQ(small->DownButtonRect(), IntRect(85, 15, 15, 15));

    Draw();
    // B 24, T 12, L max(12 * 60 / 204, 10) = 10.
    EXPECT_EQ(area->BackgroundRect(), IntRect(10, 20, 77, 60));
    EXPECT_EQ(area->UpButtonRect(), IntRect(86, 20, 24, 24));
    EXPECT_EQ(area->DownButtonRect(), IntRect(86, 56, 24, 24));
    EXPECT_EQ(area->TrackRect(), IntRect(86, 43, 24, 14));
    EXPECT_EQ(area->ThumbRect(), IntRect(86, 44, 24, 10));
    area->ScrollToBottom(false);
    Draw();
    // The thumb is 10 high in a space of 12, so the whole scroll range is shown by just 2 pixels
    // of travel.
    EXPECT_EQ(area->ThumbRect().Y, 44 + 2);

    area->ScrollbarPlacement = ScrollAreaControl::ScrollbarLeft;
    Draw();
    EXPECT_EQ(area->BackgroundRect(), IntRect(34, 20, 77, 60));
    EXPECT_EQ(area->UpButtonRect(), IntRect(10, 20, 24, 24));
    // With the bar on the left, the children start to the right of it, at 10 + 24 = 34.
    EXPECT_EQ(area->ChildOrigin().X, 34);
    area->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
    Draw();
    // Without a bar no width is taken off, but the extra pixel stays: 100 - 0 + 1 = 101.
    EXPECT_EQ(area->BackgroundRect(), IntRect(10, 20, 101, 60));
    area->ScrollbarPlacement = 3;
    EXPECT_THROW(Draw(), ContentError);
}

// The same kind of value that makes a draw throw is caught on loading. The message must carry both
// the number and the widget's Id, so that the faulty entry can be found.
TEST_F(ScrollAreaTest, APlacementOutOfRangeIsRefusedWhenTheWidgetLoads) {
    auto loaded = std::make_shared<ScrollAreaControl>();
    loaded->Id = "list";
    loaded->ScrollbarPlacement = 5;
    WidgetArgs args;
    try {
        loaded->Initialize(args);
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("ScrollbarPlacement 5"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("list"), std::string::npos) << error.what();
    }
    loaded->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
    EXPECT_NO_THROW(loaded->Initialize(args));
}

// A press only marks the arrow as held, and the scrolling itself happens in Tick, one Speed() per
// call, for as long as the button is down.
TEST_F(ScrollAreaTest, TheArrowsScrollOneStepPerTickAndADisabledOneIsRefused) {
    AddRows({100, 100});
    Draw();
    // At the top the up arrow is disabled.
    EXPECT_TRUE(Send(Pointer(PointerEventKind::Down, 90, 25)));
    // The refused press is still taken, so it does not fall through to whatever lies below the
    // area.
    EXPECT_EQ(sounds, std::vector<std::string>{"refused"});
    area->Tick();
    EXPECT_EQ(area->CurrentOffset, 0.0f);
    EXPECT_TRUE(Send(Pointer(PointerEventKind::Up, 90, 25)));
    EXPECT_EQ(root.MouseFocus(), nullptr);

    EXPECT_TRUE(Send(Pointer(PointerEventKind::Down, 90, 70)));
    EXPECT_EQ(sounds.back(), "press");
    area->Tick();
    area->Tick();
    EXPECT_EQ(area->CurrentOffset, std::max(-2 * Speed(), -144.0f));
    Send(Pointer(PointerEventKind::Up, 90, 70));
    // A tick after the release must add nothing, which shows that the arrow is no longer held.
    area->Tick();
    EXPECT_EQ(area->CurrentOffset, std::max(-2 * Speed(), -144.0f));

    // Other buttons than the primary one are not taken; the wheel always is.
    EXPECT_FALSE(Send(Pointer(PointerEventKind::Down, 90, 70, PointerButtons::Right)));
    // This area is empty and cannot scroll, yet it takes the wheel event while its target stays at
    // 0.
    auto still = Attach(MakeArea({200, 200, 50, 50}));
    PointerInput wheel = Pointer(PointerEventKind::Scroll, 210, 210, PointerButtons::None);
    wheel.Offset = {0, -1};
    EXPECT_TRUE(Send(wheel));
    EXPECT_EQ(still->TargetOffset, 0.0f);
}

// The range of 144 is spread over 2 pixels of thumb travel, so one pixel of pointer movement is
// worth 72 of offset.
TEST_F(ScrollAreaTest, DraggingTheThumbMovesTheContentInProportion) {
    AddRows({100, 100}); // thumb (86, 44) 24 x 10 over free travel 2
    Draw();
    EXPECT_TRUE(Send(Pointer(PointerEventKind::Down, 90, 48)));
    EXPECT_EQ(sounds, std::vector<std::string>{"press"});
    EXPECT_TRUE(Send(Pointer(PointerEventKind::Move, 90, 49)));
    // (48 - 49) * 144 / 2 = -72.
    EXPECT_EQ(area->CurrentOffset, -72.0f);
    EXPECT_EQ(area->TargetOffset, -72.0f);
    // Another 11 pixels would ask for 792 more, and the clamp stops the offset at the end of the
    // range.
    Send(Pointer(PointerEventKind::Move, 90, 60));
    EXPECT_EQ(area->CurrentOffset, -144.0f);
    // Back up by one pixel from where the offset last moved.
    Send(Pointer(PointerEventKind::Move, 90, 59));
    // Overshoot is not stored up: the first pixel back counts from 60 and moves the content at
    // once, though the pointer is still far below the thumb.
    EXPECT_EQ(area->CurrentOffset, -144.0f + 72.0f);
    EXPECT_TRUE(Send(Pointer(PointerEventKind::Up, 90, 59)));
}

// A press on the content makes a drag candidate, which turns into a drag only after enough
// movement. Until then the offset stays put, so a small slip of the finger does not scroll.
TEST_F(ScrollAreaTest, TouchDraggingScrollsPastTheThresholdAndNeverFromTheBar) {
    area->TouchDragScrolling = true;
    AddRows({100, 100});
    Draw();
    // A press on the scroll bar strip is no content drag.
    EXPECT_FALSE(area->BeginDragCandidate(Pointer(PointerEventKind::Down, 100, 70)));
    Send(Pointer(PointerEventKind::Down, 100, 70));
    EXPECT_FALSE(area->HasDragCandidate());
    Send(Pointer(PointerEventKind::Up, 100, 70));

    EXPECT_TRUE(Send(Pointer(PointerEventKind::Down, 40, 60)));
    EXPECT_TRUE(area->HasDragCandidate());
    EXPECT_TRUE(Send(Pointer(PointerEventKind::Move, 40, 55)));
    EXPECT_FALSE(area->IsDragging());
    EXPECT_EQ(area->CurrentOffset, 0.0f);
    Send(Pointer(PointerEventKind::Move, 40, 30));
    EXPECT_TRUE(area->IsDragging());
    // The distance counts from the press at 60 and not from where the threshold was crossed: 30 -
    // 60 = -30.
    EXPECT_EQ(area->CurrentOffset, -30.0f);
    Send(Pointer(PointerEventKind::Move, 40, -500));
    EXPECT_EQ(area->CurrentOffset, -144.0f);
    EXPECT_TRUE(Send(Pointer(PointerEventKind::Up, 40, -500)));
    EXPECT_FALSE(area->HasDragCandidate());
    EXPECT_EQ(root.MouseFocus(), nullptr);

    // Content that fits never starts a drag.
    auto fits = Attach(MakeArea({300, 300, 100, 60}));
    fits->TouchDragScrolling = true;
    EXPECT_FALSE(fits->BeginDragCandidate(Pointer(PointerEventKind::Down, 320, 320)));
    EXPECT_TRUE(fits->IsInContentStrip({320, 320}));
    // The strip of the bar, from x 376 here, stays outside the content even while there is nothing
    // to scroll.
    EXPECT_FALSE(fits->IsInContentStrip({390, 320}));
}

// Rows partly in view are drawn whole and cut by the clip rectangle, while rows wholly outside it
// are skipped.
TEST_F(ScrollAreaTest, ChildrenAreClippedAndThoseOutOfSightAreNotDrawn) {
    for (int i = 0; i < 10; ++i) area->AddChild(std::make_shared<Row>(20));
    area->SetOffset(-30, false);
    Draw();
    ASSERT_EQ(target.clips.size(), 1u);
    // Background (10, 20, 77, 60) inset by 1.
    EXPECT_EQ(target.clips[0], IntRect(11, 21, 75, 58));
    // One end for one begin: a clip left open would also cut what is drawn after the area.
    EXPECT_EQ(target.clipEnds, 1);
    std::vector<int> drawn;
    // The view covers 31 to 89 of the content. Row 0 ends at 22 and is skipped, row 1 (22 to 42)
    // and row 4 (82 to 102) are cut by the edges but drawn, and row 5 starts at 102.
    for (const auto& child : area->Children()) drawn.push_back(static_cast<Row&>(*child).draws);
    // Rows at 2 + 20i, seen through 1 + 30 .. 59 + 30.
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(area->HitTest({12, 22}), true);
    EXPECT_EQ(area->HitTest({12, 200}), false);
}

TEST_F(ScrollAreaTest, ReplaceChildTakesThePlaceOfTheOldOne) {
    AddRows({10, 20, 30});
    auto replacement = std::make_shared<Row>(5, 7);
    // Taken from the area before the swap and not used afterwards, since the area may have held
    // the last reference to this row.
    WidgetNode& middle = *area->Children()[1];
    area->ReplaceChild(middle, replacement);
    EXPECT_EQ(area->Children()[1], replacement);
    EXPECT_EQ(replacement->Parent(), area);
    // Replacing lays the rows out again: 2 + 10 + 5 = 17 for the last one, and 17 + 30 + 2 = 49
    // for the content.
    EXPECT_EQ(area->Children()[2]->Bounds.Y, 17);
    EXPECT_EQ(area->ContentHeight, 49);
    Row stranger(4);
    // A widget that is not a child is refused with an error and is not appended.
    EXPECT_THROW(area->ReplaceChild(stranger, std::make_shared<Row>(1)), IndexOutOfRangeError);
}

// Adds a list of numbers to the area fixture. The rows remember their number, so comparing Shown()
// with Listed() tells whether the children match the list in both content and order.
class BoundAreaTest : public ScrollAreaTest {
protected:
    // Binds the area with a factory that makes a row for an item and a test that tells whether a
    // row shows a given item. Both unpack an int, so the list's items must be of exactly that
    // type.
    void Bind(bool stickToBottom = false) {
        area->Bind(
            list, [](const std::any& item) { return std::make_shared<Row>(20, std::any_cast<int>(item)); },
            [](const WidgetNode& widget, const std::any& item) {
                return static_cast<const Row&>(widget).Value == std::any_cast<int>(item);
            },
            stickToBottom);
    }
    std::vector<int> Shown() const {
        std::vector<int> values;
        // The cast holds because the factory makes nothing but Row, and no test here adds other
        // children to a bound area.
        for (const auto& child : area->Children()) values.push_back(static_cast<const Row&>(*child).Value);
        return values;
    }
    std::vector<int> Listed() const { return std::vector<int>(list->begin(), list->end()); }

    std::shared_ptr<NotifyingList<int>> list = std::make_shared<NotifyingList<int>>();
};

// Changes are queued in order and applied together when the delayed actions run. The first fill is
// queued too, so the area is still empty right after Bind.
TEST_F(BoundAreaTest, ChildrenFollowTheCollectionAtTheNextTick) {
    list->Add(1);
    list->Add(2);
    Bind();
    EXPECT_TRUE(area->Children().empty());
    RunDueDelayedActions();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2}));
    list->Add(3);
    list->Remove(1);
    // The list goes from 1, 2 to 1, 2, 3, then 2, 3, then 9, 3. Index 0 refers to the list after
    // the removal, so the changes must be replayed in the order they were made.
    list->Set(0, 9);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2}));
    RunDueDelayedActions();
    EXPECT_EQ(Shown(), Listed());
    list->Insert(0, 5);
    // The list is 5, 9, 3 at this point, so index 2 takes off the 3 and leaves two rows, 44 pixels
    // high with the edges.
    list->RemoveAt(2);
    RunDueDelayedActions();
    EXPECT_EQ(Shown(), Listed());
    EXPECT_EQ(area->ContentHeight, 2 * 2 + 20 * 2);
    // A reset shows the list as it was when it was raised: what came after
    // it in the same tick shows once, after it.
    list->Clear();
    list->Add(0);
    list->Insert(0, 1);
    list->Add(2);
    RunDueDelayedActions();
    // Had the reset read the list at the time of the tick, it would have found all three items,
    // and the three queued additions would then have shown them twice.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(Shown(), Listed());

    // Unbound, the area forgets the list and its changes.
    area->Unbind();
    RunDueDelayedActions();
    EXPECT_TRUE(area->Children().empty());
    EXPECT_EQ(area->BoundCollection(), nullptr);
    list->Add(4);
    RunDueDelayedActions();
    EXPECT_TRUE(area->Children().empty());
}

// Whether the area follows new items depends on where it was before they came. An empty area
// counts as being at the bottom, so the first six rows scroll it to 60 - 124 = -64. After a scroll
// to the top, a new row leaves the offset alone.
TEST_F(BoundAreaTest, StickToBottomKeepsABottomScrolledAreaAtTheBottom) {
    Bind(true);
    RunDueDelayedActions();
    for (int i = 0; i < 6; ++i) list->Add(i);
    RunDueDelayedActions();
    EXPECT_EQ(area->CurrentOffset, 60.0f - area->ContentHeight);
    area->ScrollToTop(false);
    list->Add(6);
    RunDueDelayedActions();
    EXPECT_EQ(area->CurrentOffset, 0.0f);
}

// Leaving the tree is enough to stop queued changes, even while the test still holds the area:
// neither the 1 added before the removal nor the 2 added after it shows up.
TEST_F(BoundAreaTest, WorkQueuedForARemovedAreaDoesNothing) {
    Bind();
    RunDueDelayedActions();
    list->Add(1);
    std::weak_ptr<ScrollAreaControl> weak = area;
    root.Root().RemoveChild(area.get());
    list->Add(2);
    RunDueDelayedActions();
    EXPECT_TRUE(area->Children().empty());

    // A freed area is not reached either: its subscriptions are gone and the
    // queued work holds it weakly.
    auto other = Attach(MakeArea({0, 0, 50, 50}));
    other->Bind(
        list, [](const std::any&) { return std::make_shared<Row>(10); },
        [](const WidgetNode&, const std::any&) { return true; }, false);
    RunDueDelayedActions();
    // Queues work for the second area, which is then freed before that work runs.
    list->Add(3);
    root.Root().RemoveChild(other.get());
    other.reset();
    area.reset();
    // The list is still alive here, so an expired pointer shows that neither its subscription nor
    // the queue keeps the area alive.
    EXPECT_TRUE(weak.expired());
    list->Add(4);
    EXPECT_NO_THROW(RunDueDelayedActions());
}

} // namespace ScrollAreaControlTests
} // namespace Veltor::Common
