/*
 * Checks how a widget's state selects the image or panel it is drawn with, from the name suffix
 * through the cached lookup to the drawn panel. A small set of images is loaded in which names for
 * some states are absent on purpose. The caches then fall back to a plainer image, whereas
 * DrawStatePanel looks up one exact name and draws nothing if it is absent. A region's source X
 * identifies the image that was picked.
 */
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace StateImagesTests {

// The order is disabled, focused, pressed, hover. With pressed, hover and focused all set, the
// result is button-focused, although pressed comes earlier among the arguments.
TEST(StateImageNameTest, TheFirstStateInOrderPicksTheSuffix) {
    struct Case {
        bool disabled, pressed, hover, focused;
        std::string_view name;
    };
    const Case cases[] = {
        {false, false, false, false, "button"},      {true, true, true, true, "button-disabled"},
        {false, true, true, true, "button-focused"}, {false, true, true, false, "button-pressed"},
        {false, false, true, false, "button-hover"},
    };
    for (const Case& c : cases) EXPECT_EQ(StateImageName("button", c.disabled, c.pressed, c.hover, c.focused), c.name);
}

// Each image and panel has a source X of its own, so a draw tells which it
// was.
constexpr const char* Images = "icons:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        ok: 1, 0, 4, 4\n"
                               "        ok-hover: 2, 0, 4, 4\n"
                               "icons-highlighted:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        ok: 3, 0, 4, 4\n"
                               "button:\n"
                               "    Image: ui.png\n"
                               "    PanelRegion: 0, 0, 2, 2, 2, 2, 2, 2\n"
                               "button-pressed:\n"
                               "    Image: ui.png\n"
                               "    PanelRegion: 10, 0, 2, 2, 2, 2, 2, 2\n"
                               "button-highlighted:\n"
                               "    Image: ui.png\n"
                               "    PanelRegion: 20, 0, 2, 2, 2, 2, 2, 2\n"
                               "button-highlighted-hover:\n"
                               "    Image: ui.png\n"
                               "    PanelRegion: 30, 0, 2, 2, 2, 2, 2, 2\n";

// Needs a renderer, because the test images are loaded as real graphics. StaticGraphicsCache is
// global, so its content is loaded and released again around a test.
class StateImagesTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        Veltor::Testing::RendererTest::SetUp();
        // Has to come before the chrome is loaded and after the base class has set up.
        MakeRenderer();
        UiTesting::LoadTestChrome(content, Images);
    }
    void TearDown() override {
        // The cached graphics are released before the base class tears down what they were loaded
        // with.
        StaticGraphicsCache::ReleaseAll();
        Veltor::Testing::RendererTest::TearDown();
    }
    Veltor::Testing::TestGraphicsContent content;
};

TEST_F(StateImagesTest, TheSpriteCacheFallsBackToThePlainImageOfTheCollection) {
    StateSpriteCache cache = CreateStateSpriteCache("icons", "ok");
    // Returns -1 when the cache holds no sprite, a value that none of the regions above has as its
    // X.
    auto sourceX = [&](WidgetStateKey key) {
        const std::shared_ptr<const SpriteFrame>& sprite = cache.Get(key);
        return sprite != nullptr ? sprite->Bounds().X : -1;
    };
    EXPECT_EQ(sourceX({}), 1);
    EXPECT_EQ(sourceX(WidgetStateKey::Create(false, false, true, false, false)), 2);
    // There is no ok-pressed, so the plain ok of the same collection is used.
    EXPECT_EQ(sourceX(WidgetStateKey::Create(false, true, false, false, false)), 1);
    // The last argument switches to the icons-highlighted collection. It has no ok-hover, and the
    // fallback stays inside it: the result is 3 and not the 2 of the ordinary hover image.
    EXPECT_EQ(sourceX(WidgetStateKey::Create(false, false, true, false, true)), 3);
    StateSpriteCache missing = CreateStateSpriteCache("nothing", "ok");
    // An unknown collection gives a null sprite and no error, so callers have to check for null.
    EXPECT_EQ(missing.Get({}), nullptr);
}

TEST_F(StateImagesTest, ThePanelCacheAndDrawStatePanelPickTheStatePanel) {
    StatePanelCache cache = CreateStateSpriteCache("button");
    // Reads the first of the nine parts, the top left corner, whose X is that of the panel region.
    auto firstX = [&](WidgetStateKey key) { return (*cache.Get(key))[0]->Bounds().X; };
    EXPECT_EQ(firstX({}), 0);
    EXPECT_EQ(firstX(WidgetStateKey::Create(false, true, false, false, false)), 10);
    EXPECT_EQ(firstX(WidgetStateKey::Create(true, false, false, false, false)), 0);
    EXPECT_EQ(firstX(WidgetStateKey::Create(false, false, true, false, true)), 30);
    // No button-highlighted-pressed exists, so the pressed state is dropped and the highlighting
    // kept: 20, not the 10 of button-pressed.
    EXPECT_EQ(firstX(WidgetStateKey::Create(false, true, false, false, true)), 20);
    EXPECT_EQ(CreateStateSpriteCache("none").Get({}), nullptr);

    // Needed from here on, since the lookups above read sprites without drawing them.
    UiTesting::RecordingDrawTarget target;
    auto drawnFirstX = [&](std::string_view name, bool disabled, bool pressed, bool hover, bool emphasised) {
        target.sprites.clear();
        DrawStatePanel(name, {0, 0, 8, 8}, disabled, pressed, hover, emphasised);
        // The four corners are drawn last, so the fourth draw from the end is the top left one,
        // whatever number of tiles came before it.
        return target.sprites.empty() ? -1 : target.sprites[target.sprites.size() - 4].Source.X;
    };
    EXPECT_EQ(drawnFirstX("button", false, true, false, false), 10);
    EXPECT_EQ(drawnFirstX("button", false, false, true, true), 30);
    // The drawn name has no fallback: a panel missing for the state draws
    // nothing.
    EXPECT_EQ(drawnFirstX("button", true, false, false, false), -1);
    EXPECT_EQ(drawnFirstX("", false, false, false, false), -1);
    target.sprites.clear();
    // Corners, two of each edge and four of the centre.
    DrawPanel("button", {0, 0, 8, 8});
    // The borders of 2 leave 4 x 4 inside the 8 x 8 rectangle. With tiles of 2 that makes 4 for
    // the centre, 4 * 2 for the edges and 4 corners.
    EXPECT_EQ(target.sprites.size(), 16u);
    DrawPanel("none", {0, 0, 8, 8});
    // An unknown panel adds no draws, so the count is still that of the call before.
    EXPECT_EQ(target.sprites.size(), 16u);
}

} // namespace StateImagesTests
} // namespace Veltor::Common
