/*
 * Checks an image widget that cuts the largest centred piece of its own shape out of a background
 * and stretches it over its bounds. The fitting arithmetic is tested alone first, as a static
 * function on plain rectangles. The fixture then loads two small image collections and records the
 * sprites that drawing produces, to show when the cut is made, kept or made again. Widget root and
 * graphics cache are shared by the process, so the fixture clears both around each test.
 */
#include "Veltor.Mods.Yarv2/UI/Widgets/AspectCropImageWidget.h"

#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Yarv2 {
namespace AspectCropImageWidgetTests {

// One fitting example: the rectangle to cut from, the size whose shape is wanted, and the cut
// expected.
struct FitCase {
    IntRect Rect;
    Int2Pair Target;
    IntRect Expected;
};

TEST(AspectCropFit, TheLargestCentredRectangleOfTheTargetShapeWithSidesOfAtLeastOne) {
    // The rectangle is scaled by the tighter side and then centred: 200 x 100 to a square keeps
    // 100 x 100, moved in by (200 - 100) / 2 = 50. For 100 x 100 to 1 x 10000 the width would be
    // 0.01, so it is raised to 1 and starts at (100 - 1) / 2 = 49. The rectangle's own offset is
    // carried over. If a side of either input is zero or negative, the rectangle comes back
    // unchanged.
    const FitCase cases[] = {
        {{0, 0, 200, 100}, {100, 100}, {50, 0, 100, 100}},
        {{0, 0, 100, 200}, {100, 100}, {0, 50, 100, 100}},
        {{5, 7, 160, 90}, {16, 9}, {5, 7, 160, 90}},
        {{0, 0, 100, 100}, {1, 10000}, {49, 0, 1, 100}},
        {{0, 0, 100, 100}, {10000, 1}, {0, 49, 100, 1}},
        // 3 x 2 to a square: 2 wide, centred at 0 + 1 / 2.
        {{0, 0, 3, 2}, {1, 1}, {0, 0, 2, 2}},
        // 5 x 2 to 5 x 4: 2.5 wide rounds to 2 (half to even), at 1.
        {{0, 0, 5, 2}, {5, 4}, {1, 0, 2, 2}},
        // 7 x 2 to 7 x 4: 3.5 rounds to 4, at 1.
        {{0, 0, 7, 2}, {7, 4}, {1, 0, 4, 2}},
        {{3, 4, 0, 50}, {10, 10}, {3, 4, 0, 50}},
        {{3, 4, 50, -1}, {10, 10}, {3, 4, 50, -1}},
        {{3, 4, 50, 60}, {0, 10}, {3, 4, 50, 60}},
        {{3, 4, 50, 60}, {10, -2}, {3, 4, 50, 60}},
    };
    for (const FitCase& c : cases) {
        const IntRect fitted = AspectCropImageWidget::FitSizeToAspect(c.Rect, c.Target);
        EXPECT_EQ(fitted, c.Expected) << c.Rect.X << "," << c.Rect.Y << "," << c.Rect.Width << "x" << c.Rect.Height
                                      << " to " << c.Target.X << "x" << c.Target.Y;
    }
}

// "art" has only the 40 x 20 background that the widget cuts from. "partial" has four frame pieces
// and no background, so it is found by name but lacks the one piece needed.
constexpr const char* Images = "art:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        background: 0, 0, 40, 20\n"
                               "partial:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        corner-tl: 0, 0, 4, 4\n"
                               "        border-t: 4, 0, 4, 4\n"
                               "        corner-tr: 8, 0, 4, 4\n"
                               "        border-l: 12, 0, 4, 4\n";

class AspectCropTest : public Veltor::Testing::RendererTest {
protected:
    // The renderer is made before the images are loaded, and the root is emptied so that no widget
    // from an earlier test remains.
    void SetUp() override {
        Veltor::Testing::RendererTest::SetUp();
        MakeRenderer();
        Common::UiTesting::LoadTestChrome(content, Images);
        root.Reset();
    }
    // Undoes the setup from the top down: widgets first, then the cached graphics, and the base
    // class last.
    void TearDown() override {
        root.Reset();
        StaticGraphicsCache::ReleaseAll();
        Veltor::Testing::RendererTest::TearDown();
    }
    // The tree and the caller share the widget. Widgets added in a loop stay under the root until
    // TearDown, which does no harm to the counts because tests draw each one directly.
    std::shared_ptr<AspectCropImageWidget> Add(IntRect bounds, const char* collection) {
        auto widget = std::make_shared<AspectCropImageWidget>();
        widget->Bounds = bounds;
        widget->ImageCollection = collection;
        root.Root().AddChild(widget);
        return widget;
    }

    Veltor::Testing::TestGraphicsContent content;
    WidgetRoot& root = WidgetRoot::Instance();
    // Sprites pile up over all draws of a test, so the indexes used below count from its first
    // draw.
    Common::UiTesting::RecordingDrawTarget target;
};

TEST_F(AspectCropTest, TheCentredCropIsStretchedOverTheWidgetAndMadeAgainOnlyForANewSize) {
    auto widget = Add({10, 20, 30, 30}, "art");
    widget->DrawPassA();
    ASSERT_EQ(target.sprites.size(), 1u);
    // The widget is square, so 40 x 20 gives a 20 x 20 cut at (40 - 20) / 2 = 10. Stretched to 30,
    // that is a scale of 30 / 20 = 1.5.
    EXPECT_EQ(target.sprites[0].Source, IntRect(10, 0, 20, 20));
    EXPECT_FLOAT_EQ(target.sprites[0].Position.X, 10);
    EXPECT_FLOAT_EQ(target.sprites[0].Position.Y, 20);
    EXPECT_FLOAT_EQ(target.sprites[0].Scale.X, 1.5f);
    EXPECT_FLOAT_EQ(target.sprites[0].Scale.Y, 1.5f);
    // Holding the old crop keeps its address in use, so the later inequality cannot fail through a
    // new crop landing in the same place.
    const std::shared_ptr<const SpriteFrame> crop = widget->CachedCrop();
    widget->DrawPassA();
    EXPECT_EQ(widget->CachedCrop(), crop);

    widget->Bounds = {10, 20, 40, 10};
    widget->DrawPassA();
    // Two draws at the first size and one at the new. For 40 x 10 the full width fits, and the cut
    // starts (20 - 10) / 2 = 5 down.
    ASSERT_EQ(target.sprites.size(), 3u);
    EXPECT_EQ(target.sprites[2].Source, IntRect(0, 5, 40, 10));
    EXPECT_NE(widget->CachedCrop(), crop);
    // Index 4 is the background, after the four frame pieces that "partial" lists.
    EXPECT_EQ(widget->CachedSource(), (*StaticGraphicsCache::TryGetPanelImages("art"))[4]);
}

TEST_F(AspectCropTest, ACollectionWithoutItsBackgroundPieceDrawsNothingAndLeavesTheCaches) {
    const char* collections[] = {"partial", "missing", ""};
    for (const char* collection : collections) {
        auto widget = Add({0, 0, 30, 30}, collection);
        widget->DrawPassA();
        EXPECT_EQ(widget->CachedSource(), nullptr) << collection;
        EXPECT_EQ(widget->CachedCrop(), nullptr) << collection;
    }
    EXPECT_TRUE(target.sprites.empty());
}

TEST_F(AspectCropTest, OnlyAWidgetThatIsNotClickThroughTakesThePointerAndOnlyOverItself) {
    auto widget = Add({10, 10, 20, 20}, "art");
    PointerInput inside;
    inside.Kind = PointerEventKind::Down;
    inside.Position = {15, 15};
    // A copy, so only the position differs. The widget spans 10 to 30 across, and 40 lies beyond
    // it.
    PointerInput outside = inside;
    outside.Position = {40, 15};
    EXPECT_FALSE(widget->HandleMouse(inside));
    widget->ClickThrough = false;
    EXPECT_TRUE(widget->HandleMouse(inside));
    EXPECT_FALSE(widget->HandleMouse(outside));

    // Fills the cache first; otherwise the clone's empty crop would prove nothing.
    widget->DrawPassA();
    ASSERT_NE(widget->CachedCrop(), nullptr);
    // Changed after drawing, so the clone must take the present settings but not the cached crop.
    widget->ImageCollection = "partial";
    auto copy = std::static_pointer_cast<AspectCropImageWidget>(widget->Clone());
    EXPECT_EQ(copy->ImageCollection, "partial");
    EXPECT_FALSE(copy->ClickThrough);
    EXPECT_EQ(copy->CachedCrop(), nullptr);
}

} // namespace AspectCropImageWidgetTests
} // namespace Veltor::Yarv2
