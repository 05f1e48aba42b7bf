/*
 * Drives an on-screen scroll stick through pointer events and draw passes and checks the view
 * movement, the drawn sprites and the cancelled drags. The fixture builds the stick at (100, 100),
 * 100 x 100 pixels, with a knob of 48 and a radius of 50, so its centre is (150, 150). A test
 * passes events straight to the stick and then calls DrawPassA, which stands for one frame: it
 * draws the images and also scrolls the viewport. The layout switch, the overlay preference, the
 * widget root and the graphics cache are shared by the whole process, so set-up and teardown put
 * them back.
 */
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Touch/TouchOverlaySetting.h"
#include "Veltor.Mods.Common/UI/Touch/TouchScrollStick.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace TouchScrollStickTests {

// Registers itself as the current layout switch for its lifetime. Clearing on destruction keeps a
// dangling pointer from reaching the next test. It starts in the compact layout, and a test clears
// the flag in the middle of a drag.
class SwitchedLayout final : public CompactLayoutSwitch {
public:
    SwitchedLayout() { Install(this); }
    ~SwitchedLayout() override { Install(nullptr); }
    bool CompactLayoutInUse() const override { return on; }
    bool on = true;
};

// Each image has a source X of its own, so a draw tells which it was.
constexpr const char* Images = "chrome-common:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        stick-pad: 0, 0, 8, 8\n"
                               "        stick-knob: 10, 0, 4, 4\n"
                               "        stick-knob-pressed: 20, 0, 4, 4\n";

TEST(TouchScrollStickHitTest, OnlyTheInscribedCircleHits) {
    const IntRect square(0, 0, 100, 100);
    const IntRect wide(0, 0, 100, 40);
    struct Case {
        IntRect rect;
        Int2Pair point;
        bool hit;
    };
    // The circle has half the shorter side as its radius, and its edge counts as a hit. In the
    // wide rectangle it is centred on (50, 20) with radius 20, so x = 70 hits and x = 71 misses
    // although the rectangle goes on to 100. A rectangle without width has no hit at all, not even
    // at its centre.
    const Case cases[] = {{square, {50, 0}, true},    {square, {100, 50}, true},
                          {square, {0, 0}, false},    {square, {100, 100}, false},
                          {square, {101, 50}, false}, {wide, {50, 0}, true},
                          {wide, {70, 20}, true},     {wide, {71, 20}, false},
                          {wide, {50, 41}, false},    {IntRect(0, 0, 0, 10), {0, 5}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TouchScrollStick::RoundHitTest(c.point, c.rect), c.hit) << c.point.X << "," << c.point.Y;
}

class TouchScrollStickTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // After the renderer fixture settled the paths: the preference file
        // goes to the test's own folder.
        PlatformPaths::SetSupportDirectoryOverride(support.Path().string());
        // The graphics cache and the stick below both depend on the renderer, so it is made before
        // them.
        MakeRenderer();
        UiTesting::LoadTestChrome(content, Images);
        TouchOverlaySetting::ResetForTesting();
        root.Reset();
        root.SetLayoutWindowSize({800, 600});
        stick = std::make_shared<TouchScrollStick>(*presentation.renderer);
        root.Root().AddChild(stick);
        // The arguments are position, size, knob size and radius. The radius of 50 is the default
        // one, as the first drag test confirms.
        stick->SetBounds({100, 100}, {100, 100}, 48, 50);
        // The expected scroll distances, such as 18 per frame, hold at this zoom.
        presentation.renderer->Viewport().SetZoom(1.0f);
    }
    // The widget root lets go of its children first, then the cached images are released, and the
    // base fixture is torn down last.
    void TearDown() override {
        root.Reset();
        TouchOverlaySetting::ResetForTesting();
        StaticGraphicsCache::ReleaseAll();
        RendererTest::TearDown();
    }
    // Skips the hit testing and routing of the widget root and returns whether the stick took the
    // event. Moves and releases carry no button, so a drag has to continue from the stick's own
    // state.
    bool Send(PointerEventKind kind, Int2Pair at) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = kind == PointerEventKind::Down ? PointerButtons::Left : PointerButtons::None;
        input.Position = at;
        return stick->HandleMouse(input);
    }
    Int2Pair ViewCentre() { return presentation.renderer->Viewport().Centre(); }

    Veltor::Testing::TempDirectory support;
    // Larger than the window, so that the view has room to scroll.
    Veltor::Testing::PresentationFixture presentation{WorldKind::Match, 60, 60};
    Veltor::Testing::TestGraphicsContent content;
    // Installed when the fixture is constructed, before the stick exists. Members are destroyed in
    // reverse order, so the fixture's reference to the stick goes before the switch and the
    // presentation.
    SwitchedLayout layout;
    WidgetRoot& root = WidgetRoot::Instance();
    std::shared_ptr<TouchScrollStick> stick;
};

// Follows one drag from press to release. The press lands on the centre, so the offset of the knob
// equals the pointer's distance from there until the radius limits it.
TEST_F(TouchScrollStickTest, DraggingTheKnobScrollsTheViewOncePerFrame) {
    EXPECT_EQ(stick->Tracker().Radius(), TouchScrollStick::DefaultRadius);
    EXPECT_TRUE(Send(PointerEventKind::Down, {150, 150}));
    EXPECT_TRUE(stick->HasMouseFocus());
    // Three pixels from the centre are too few to scroll, yet the stick is already held and is
    // drawn with its pressed knob.
    EXPECT_TRUE(Send(PointerEventKind::Move, {153, 150}));
    const Int2Pair start = ViewCentre();
    UiTesting::RecordingDrawTarget draws;
    stick->DrawPassA();
    EXPECT_EQ(ViewCentre(), start) << "inside the dead zone";
    // The pad is drawn first and the knob over it; the source X of each tells them apart.
    ASSERT_EQ(draws.sprites.size(), 2u);
    EXPECT_EQ(draws.sprites[0].Source.X, 0);
    EXPECT_EQ(draws.sprites[0].Position.X, 100);
    EXPECT_EQ(draws.sprites[1].Source.X, 20) << "the pressed knob";
    // The knob is placed by its top left corner: the centre 150 plus the offset, less half the
    // knob size, 48 / 2 = 24.
    EXPECT_EQ(draws.sprites[1].Position.X, 150 + stick->Tracker().KnobOffset().X - 24);
    EXPECT_EQ(draws.sprites[1].Position.Y, 150 - 24);

    // The pointer is 100 pixels right of the centre, twice the radius, so the offset stops at 50.
    // The stick keeps the drag although the pointer has left its bounds.
    EXPECT_TRUE(Send(PointerEventKind::Move, {250, 150}));
    EXPECT_EQ(stick->Tracker().KnobOffset(), Int2Pair(50, 0)) << "held to the radius";
    stick->DrawPassA();
    EXPECT_EQ(ViewCentre(), start + Int2Pair(18, 0)) << "full deflection";
    // No event came in between. A held stick scrolls by another 18 with each draw, 18 + 18 = 36 in
    // total.
    stick->DrawPassA();
    EXPECT_EQ(ViewCentre(), start + Int2Pair(36, 0));

    EXPECT_TRUE(Send(PointerEventKind::Up, {250, 150}));
    EXPECT_FALSE(stick->HasMouseFocus());
    EXPECT_FALSE(stick->Tracker().Active());
    // A frame after the release must leave the view where it was.
    stick->DrawPassA();
    EXPECT_EQ(ViewCentre(), start + Int2Pair(36, 0));
}

// Setting the same bounds again must not break a drag; a different knob size or radius ends it and
// gives up the mouse focus.
TEST_F(TouchScrollStickTest, OnlyAChangedPlaceCancelsADrag) {
    Send(PointerEventKind::Down, {150, 150});
    stick->SetBounds({100, 100}, {100, 100}, 48, 50);
    EXPECT_TRUE(stick->Tracker().Active()) << "the same values";
    // A knob size of 0 is raised to 1, and the change from 48 is enough to cancel.
    stick->SetBounds({100, 100}, {100, 100}, 0, 50);
    EXPECT_FALSE(stick->Tracker().Active());
    EXPECT_FALSE(stick->HasMouseFocus());
    EXPECT_EQ(stick->KnobSize(), 1);

    Send(PointerEventKind::Down, {150, 150});
    // The knob size of 1 is what the stick already has, so here the radius makes the difference:
    // -3 is raised to 1.
    stick->SetBounds({100, 100}, {100, 100}, 1, -3);
    EXPECT_FALSE(stick->Tracker().Active());
    EXPECT_EQ(stick->Tracker().Radius(), 1);
}

// Covers both ways in which a hidden stick loses its drag: in the draw pass after the layout
// changed, and in the next pointer event after the preference was switched off.
TEST_F(TouchScrollStickTest, SwitchingTheLayoutOrThePreferenceOffDropsTheDrag) {
    Send(PointerEventKind::Down, {150, 150});
    Send(PointerEventKind::Move, {250, 150});
    layout.on = false;
    const Int2Pair start = ViewCentre();
    UiTesting::RecordingDrawTarget draws;
    // The knob was at full deflection, so this frame would have scrolled by 18 had the drag
    // survived.
    stick->DrawPassA();
    EXPECT_FALSE(stick->Tracker().Active());
    EXPECT_FALSE(stick->HasMouseFocus());
    EXPECT_TRUE(draws.sprites.empty());
    EXPECT_EQ(ViewCentre(), start);
    EXPECT_FALSE(Send(PointerEventKind::Down, {150, 150})) << "no input while hidden";

    layout.on = true;
    EXPECT_TRUE(Send(PointerEventKind::Down, {150, 150}));
    TouchOverlaySetting::SetEnabled(false);
    // No draw comes between the switch and this move, so the input handler itself has to notice
    // that the stick is hidden and end the drag.
    EXPECT_FALSE(Send(PointerEventKind::Move, {250, 150}));
    EXPECT_FALSE(stick->Tracker().Active());
    EXPECT_FALSE(stick->IsShown());
}

// With a width of 0 there is no circle to hit, but children are still asked. The child's bounds
// are relative to the stick, so it covers the screen from (100, 100) and (105, 105) lies inside
// it.
TEST_F(TouchScrollStickTest, AStickWithoutAreaHitsOnlyThroughAVisibleChild) {
    stick->SetBounds({100, 100}, {0, 100}, 48, 50);
    EXPECT_FALSE(stick->HitTest({100, 150}));
    auto child = std::make_shared<WidgetNode>();
    child->Bounds = IntRect(0, 0, 10, 10);
    stick->AddChild(child);
    EXPECT_TRUE(stick->HitTest({105, 105}));
    // A hidden child gives no hit either, which leaves the stick with nothing to hit.
    child->Visible = false;
    EXPECT_FALSE(stick->HitTest({105, 105}));
}

} // namespace TouchScrollStickTests
} // namespace Veltor::Common
