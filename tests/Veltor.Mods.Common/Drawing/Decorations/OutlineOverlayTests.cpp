/*
 * Checks that an entity's screen outline is turned into a line of world points. The fixture starts
 * a small diamond map and hands its world to a WorldRenderer, which from then on is the way to
 * reach the world and also converts pixels to world positions. The test compares the overlay's
 * item with the primary outline converted point by point, then confirms that an entity without an
 * outline yields nothing.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/OutlineOverlay.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Mods.Common/DrawItems/PolygonOutlineItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecoration.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"

#include "../../Helpers/RulesWorld.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace OutlineOverlayTests {

using Testing::MadeBy;
using Testing::Spot;

// A diamond map shown by a presenter: "framed" has a box outline of two by
// one tiles, "bare" has no outline.
struct OutlineWorld {
    OutlineWorld() {
        box->OutlineBox = std::vector<int32_t>{2, 1, 0, 0};
        w.shapeRules = "Type: Diamond\nTileSize: 60,30\n";
        w.mapSize = 16;
        w.bounds = "1,1,14,14";
        auto spot = std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(4096, 4096, 0)); });
        w.AddDescriptor("framed", {spot, box, overlay});
        w.AddDescriptor("bare", {spot, overlay});
        w.Start();
        // Moves the world out of w into the presenter, so this has to follow Start.
        renderer = std::make_unique<WorldRenderer>(std::move(w.owned), target, viewSizes, graphics);
    }
    // Lets go of the kept entities while their world still exists. Left to the member order, the
    // renderer would go first and w.kept would outlive it.
    ~OutlineWorld() {
        w.kept.clear();
        renderer.reset();
    }

    std::shared_ptr<ScreenRectDecorationConfig> box = std::make_shared<ScreenRectDecorationConfig>();
    std::shared_ptr<OutlineOverlayConfig> overlay = std::make_shared<OutlineOverlayConfig>();
    Testing::RulesWorld w;
    Veltor::Testing::FakeRenderTarget target;
    ViewSizeDefaults viewSizes;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> renderer;
};

TEST(OutlineOverlay, TheScreenOutlineTurnedIntoWorldPointsInTheConfiguredColour) {
    OutlineWorld o;
    SimEntity& framed = *o.w.File(o.renderer->World().CreateEntityInWorld("framed", TypeIndexedSet{}), o.w.viewer);
    const RenderableList items = framed.Get<OutlineOverlay>().OverlayRenderables(framed, *o.renderer);
    ASSERT_EQ(items.size(), 1u);
    const auto* line = dynamic_cast<const PolygonOutlineItem*>(items[0].get());
    ASSERT_NE(line, nullptr);
    std::vector<Int3Position> expected;
    const Polygon outline = framed.Get<ScreenRectDecoration>().PrimaryOutline(framed, *o.renderer);
    // Converts the pixels in outline order, so the comparison also fixes the order of the line's
    // points.
    for (Int2Pair pixel : *outline.Vertices()) expected.push_back(o.renderer->WorldPosition(pixel));
    // Guards the call to front() below and keeps two empty lists from passing as equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(std::vector<Int3Position>(line->Points().begin(), line->Points().end()), expected);
    EXPECT_EQ(line->Position(), expected.front());
    // The fixture sets nothing on the overlay config, so this colour and the width are its
    // defaults.
    EXPECT_EQ(line->Colour(), ArgbColor(0xFF008000u));
    EXPECT_EQ(line->Width(), 1);

    SimEntity& bare = *o.w.File(o.renderer->World().CreateEntityInWorld("bare", TypeIndexedSet{}), o.w.viewer);
    EXPECT_TRUE(bare.Get<OutlineOverlay>().OverlayRenderables(bare, *o.renderer).empty()) << "no outline, no line";
}

} // namespace OutlineOverlayTests
} // namespace Veltor::Common
