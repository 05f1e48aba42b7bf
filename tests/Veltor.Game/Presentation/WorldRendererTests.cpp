#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/RampShape.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"

#include "PresentationFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>

namespace Veltor {
namespace WorldRendererTests {

using Testing::PresentationFixture;

TEST(WorldRenderer, ConvertsWorldUnitsToPixelsAndBack) {
    PresentationFixture f;
    WorldRenderer& r = *f.renderer;
    ASSERT_EQ(r.TileSize(), Int2Pair(60, 30));
    ASSERT_EQ(r.TileScale(), 1024);
    Float2Vector p = r.ScreenPosition({1024, 2048, 512});
    EXPECT_EQ(p.X, 60.0f);
    EXPECT_EQ(p.Y, 45.0f);
    EXPECT_EQ(r.ScreenPositionWithDepth({1024, 2048, 512}).Z, 60.0f);
    EXPECT_EQ(r.WorldPosition({-61, 0}).X, -1041);
    EXPECT_EQ(r.WorldPosition({60, 30}), Int3Position(1024, 1024, 0));
    // Halves round to even: 128 x 60 / 1024 = 7.5 -> 8, 384 x 60 / 1024 = 22.5 -> 22.
    EXPECT_EQ(r.ScreenPixelPosition({128, 0, 0}).X, 8);
    EXPECT_EQ(r.ScreenPixelPosition({384, 0, 0}).X, 22);
    EXPECT_EQ(r.ScreenPixelVector({384, 0, 0}).X, 22);
    Float3Vector v = r.ScreenVector({1024, 2048, 512});
    EXPECT_EQ(v.Z, 15.0f); // the depth part uses z
    EXPECT_EQ(r.ScreenVector4({0, 0, 0})[3], 1.0f);
}

TEST(Viewport, ZoomSetsTheViewSizeAndFollowsTheLimits) {
    PresentationFixture f;
    Viewport& view = f.renderer->Viewport();
    view.SetZoom(2.0f);
    EXPECT_EQ(view.ViewSize(), Int2Pair(512, 384));
    EXPECT_TRUE(view.VisibleCellsDirty());
    EXPECT_TRUE(view.AllVisibleCellsDirty());
    f.target.window = {1000, 700};
    view.SetZoom(3.0f);
    EXPECT_EQ(view.ViewSize(), Int2Pair(333, 233));

    // The default ranges at distance 0 with the native scale: the base scale.
    f.target.window = {1024, 768};
    view.UpdateZoomLimits(true);
    EXPECT_EQ(view.MinZoom(), 1.0f);
    EXPECT_EQ(view.Zoom(), 1.0f);
    EXPECT_EQ(view.MaxZoom(), 2.0f); // min(1 x 2, 1 x 768 / 240)
    EXPECT_EQ(f.target.worldBuffers.back(), Int2Pair(1024, 768));
    view.ToggleZoom();
    EXPECT_EQ(view.Zoom(), 2.0f);
    view.ToggleZoom();
    EXPECT_EQ(view.Zoom(), 1.0f);
    view.AdjustZoom(10.0f);
    EXPECT_EQ(view.Zoom(), view.MaxZoom());
    view.AdjustZoom(-10.0f);
    EXPECT_EQ(view.Zoom(), view.MinZoom());
    view.UnlockMinimumZoom(0.5f);
    view.AdjustZoom(-10.0f);
    EXPECT_EQ(view.Zoom(), 0.5f);
    EXPECT_EQ(f.target.worldBuffers.back(), Int2Pair(2048, 1536)); // the largest view
}

TEST(Viewport, ZoomForVisibleHeightsPrefersWholeThenHalfSteps) {
    struct Case {
        float a, b, h, zoom;
    } cases[] = {
        {400, 600, 1000, 2.0f},
        {400, 600, 500, 1.0f},
        {400, 600, 1300, 3.0f},
        {400, 410, 1000, 2.5f},
        // Ranges the search cannot settle end once the step stops moving the zoom.
        {400, 400, 1000, 2.5f},
    };
    for (const Case& c : cases) EXPECT_EQ(Viewport::ZoomForVisibleHeights(c.a, c.b, c.h), c.zoom) << c.a << " " << c.b;
    EXPECT_NEAR(Viewport::ZoomForVisibleHeights(600, 400, 1000), 1000.0f / 600.0f, 1e-4);
    float z = Viewport::ZoomForVisibleHeights(0, 1, 1000);
    EXPECT_GT(z, 1000.0f); // ends, far out

    // The content's ranges are checked when the view reads them.
    PresentationFixture f;
    ViewSizeDefaults bad;
    bad.SecondRange = {900, 900};
    try {
        Viewport view(*f.renderer, bad, f.renderer->World().GameSettingsSection(), f.graphics);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("SecondRange"), std::string::npos) << e.what();
    }
}

TEST(Viewport, MatchesShowThePlayableBounds) {
    PresentationFixture f;
    const GridMap& map = *f.renderer->World().Map();
    Int2Pair a = f.renderer->ScreenPixelPosition(map.TopLeftBound());
    Int2Pair b = f.renderer->ScreenPixelPosition(map.BottomRightBound());
    EXPECT_EQ(f.renderer->Viewport().MapBounds(), IntRect(a, b - a));
    EXPECT_EQ(f.renderer->Viewport().Centre(), (a + b) / 2);
}

TEST(Viewport, TheWholeMapFitsTheWindowInItsNarrowerDirection) {
    struct Case {
        int32_t Width, Height;
        Int2Pair Window;
        // The map is so small that the upper limit holds the zoom back.
        bool Capped;
    } cases[] = {
        // 40 x 40 tiles of 60 x 30 are some 2400 x 1200 pixels: below the
        // default lower limit of 1, which is unlocked for them.
        {40, 40, {1024, 768}, false},
        {40, 40, {600, 200}, false},
        {4, 4, {1024, 768}, true},
    };
    for (const Case& c : cases) {
        PresentationFixture f(WorldKind::Match, c.Width, c.Height);
        f.target.window = c.Window;
        Viewport& view = f.renderer->Viewport();
        view.ShowWholeMap();
        const IntRect& bounds = view.MapBounds();
        const Int2Pair size = view.ViewSize();
        const std::string label = fmt::format("{} tiles in {}x{}", c.Width, c.Window.X, c.Window.Y);
        EXPECT_EQ(view.Centre(), bounds.Location() + bounds.Size() / 2) << label;
        EXPECT_GE(size.X + 1, bounds.Width) << label;
        EXPECT_GE(size.Y + 1, bounds.Height) << label;
        if (c.Capped) {
            EXPECT_EQ(view.Zoom(), view.MaxZoom()) << label;
        } else {
            EXPECT_TRUE(size.X <= bounds.Width + 1 || size.Y <= bounds.Height + 1) << label << ": the map fills it";
            // Zooming out goes no further than the whole map.
            const float fit = view.Zoom();
            view.AdjustZoom(-10.0f);
            EXPECT_EQ(view.Zoom(), fit) << label;
        }
    }
}

TEST(Viewport, ScrollsAndCentresWithinTheMap) {
    PresentationFixture f(WorldKind::MapEditing);
    Viewport& view = f.renderer->Viewport();
    EXPECT_EQ(view.MapBounds(), IntRect(0, 0, 960, 480)); // 16 x 16 tiles of 60 x 30
    EXPECT_EQ(view.Centre(), Int2Pair(480, 240));
    EXPECT_EQ(view.EdgeFlags(), 0);
    EXPECT_EQ(view.CentrePosition(), f.renderer->WorldPosition({480, 240}));

    view.SetZoom(2.0f);
    view.Scroll(1, 1, false);
    EXPECT_EQ(view.Centre(), Int2Pair(480, 240));
    view.Scroll(3, -3, false);
    EXPECT_EQ(view.Centre(), Int2Pair(481, 239));

    view.CentreOn({-5000, 100000, 0});
    EXPECT_EQ(view.Centre(), Int2Pair(0, 480)); // the far edge is allowed
    EXPECT_EQ(view.EdgeFlags(), Viewport::LeftEdge | Viewport::BottomEdge);
    view.CentreOn({0, 0, 0});
    EXPECT_EQ(view.EdgeFlags(), Viewport::TopEdge | Viewport::LeftEdge);
    view.Scroll(-100, 0, true);
    EXPECT_EQ(view.Centre(), Int2Pair(-50, 0));

    view.SetCentre({100, 60});
    EXPECT_EQ(view.ScreenToWorldScaled({10, 10}), Int2Pair(100 - 256 + 5, 60 - 192 + 5));
    EXPECT_EQ(view.WorldToScreenScaled({100, 60}), Int2Pair(512, 384));
}

// Out of the editor the whole view stays on the map: its edges stop at the
// map's, a covered edge may reach past it by the covered width, and a map
// narrower than the view is centred in it.
TEST(Viewport, AMatchViewStaysOnTheMap) {
    PresentationFixture f(WorldKind::Match, 40, 40); // some 2400 x 1200 pixels
    Viewport& view = f.renderer->Viewport();
    const IntRect b = view.MapBounds();
    ASSERT_GT(b.Width, 1024);
    ASSERT_GT(b.Height, 768);
    // The bounds end at the left edge of the last column, which shows too.
    const int32_t right = b.Right() + 60;
    view.CentreOn({-5000, 100000, 0});
    EXPECT_EQ(view.Rectangle(), IntRect(b.X, b.Bottom() - 768, 1024, 768));
    EXPECT_EQ(view.EdgeFlags(), Viewport::LeftEdge | Viewport::BottomEdge);
    view.Scroll(-100, 100, false);
    EXPECT_EQ(view.Rectangle(), IntRect(b.X, b.Bottom() - 768, 1024, 768));
    view.Scroll(100000, -100000, false);
    EXPECT_EQ(view.Rectangle(), IntRect(right - 1024, b.Y, 1024, 768));
    const Int2Pair middle = b.Location() + b.Size() / 2;
    view.SetCentreWithinMap(middle);
    EXPECT_EQ(view.Centre(), middle);
    EXPECT_EQ(view.EdgeFlags(), 0);

    // The right edge covered by 200 interface pixels, and at twice the
    // interface scale by 400 world pixels.
    view.SetCoveredEdges({0, 0, 200, 0});
    view.CentreOn({1 << 20, 0, 0});
    EXPECT_EQ(view.Rectangle().Right(), right + 200);
    f.graphics.UIScale = 2.0f;
    view.CentreOn({1 << 20, 0, 0});
    EXPECT_EQ(view.Rectangle().Right(), right + 400);
    f.graphics.UIScale = 1.0f;
    // Taken off, the view comes back onto the map.
    view.SetCoveredEdges({});
    EXPECT_EQ(view.Rectangle().Right(), right);

    // Zoomed out until the view is taller than the map: centred on it in
    // that direction.
    view.UnlockMinimumZoom(0.25f);
    view.AdjustZoomAt({0, 0}, -10.0f);
    ASSERT_GT(view.ViewSize().Y, b.Height);
    EXPECT_EQ(view.Centre().Y, middle.Y);
    EXPECT_EQ(view.EdgeFlags() & (Viewport::TopEdge | Viewport::BottomEdge), Viewport::TopEdge | Viewport::BottomEdge);
}

TEST(Viewport, PicksTheCellUnderAFlatPoint) {
    PresentationFixture f;
    Viewport& view = f.renderer->Viewport();
    view.SetZoom(1.0f);
    view.SetCentre({512, 384}); // the view's top left is the map's origin
    const GridMap& map = *f.renderer->World().Map();
    for (Int2Pair screen : {Int2Pair(5, 5), Int2Pair(65, 35), Int2Pair(119, 59), Int2Pair(300, 200)}) {
        PackedCell expected = map.CellOfPosition(f.renderer->WorldPosition(screen));
        EXPECT_EQ(view.ViewToWorld(screen), expected) << screen.X << "," << screen.Y;
    }
    EXPECT_EQ(view.ViewToWorld({65, 35}), PackedCell(1, 1));
}

TEST(WorldRenderer, DisposeReleasesTheWorldOnce) {
    PresentationFixture f;
    f.renderer->Dispose();
    EXPECT_THROW(f.renderer->World(), NullReferenceError);
    EXPECT_THROW(f.renderer->Dispose(), NullReferenceError);
}

} // namespace WorldRendererTests
} // namespace Veltor

namespace Veltor {
namespace WorldRendererTests {

TEST(Viewport, ARaisedRampCellLowerOnTheScreenWinsWhereItCoversThePoint) {
    // A map whose cells can stand two steps high.
    Testing::DescriptorTable rules;
    rules.Add("world", {});
    Testing::DescriptorMapContent content(rules.Lookup(), "TileSize: 60,30\nMaximumTerrainHeight: 2\n");
    auto map = Testing::LoadTestMap(content, 8, 8, "0,0,8,8");
    const GridShape& shape = map->Shape();
    // A ramp whose raised corners reach above its cell's flat square.
    std::size_t raised = 0;
    for (std::size_t r = 1; r < shape.Ramps().size() && raised == 0; ++r)
        for (const Int3Offset& corner : shape.Ramps()[r].Corners())
            if (corner.Z - shape.Ramps()[r].CentreHeight() > 0) raised = r;
    ASSERT_NE(raised, 0u);
    map->Ramps().Set(MapCoord(3, 4), static_cast<uint8_t>(raised));

    Testing::FakeRenderTarget target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    WorldRenderer renderer(std::make_unique<SimulationWorld>(std::move(map), nullptr, WorldKind::Match), target,
                           viewportSettings, graphics);
    Viewport& view = renderer.Viewport();
    view.SetZoom(1.0f);
    view.SetCentre({512, 384});
    // Cell (3, 4) covers x 180..240 and y 120..150 when flat; raised, part
    // of it shows over the row above. Find a pixel of the row above that
    // the raised polygon covers.
    const RampShape& ramp = shape.Ramps()[raised];
    Int3Position base = renderer.World().Map()->CellCentre(PackedCell(3, 4)) - Int3Offset(0, 0, ramp.CentreHeight());
    std::vector<Int2Pair> corners;
    for (const Int3Offset& c : ramp.Corners()) corners.push_back(renderer.ScreenPixelPosition(base + c));
    Polygon polygon(corners);
    std::optional<Int2Pair> probe;
    for (int32_t y = 90; y < 120 && !probe; ++y)
        for (int32_t x = 181; x < 240 && !probe; ++x)
            if (polygon.Contains({x, y})) probe = Int2Pair(x, y);
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(view.ViewToWorld(*probe), PackedCell(3, 4));
    EXPECT_EQ(view.ViewToWorld({200, 60}), PackedCell(3, 2)); // flat ground elsewhere
}

} // namespace WorldRendererTests
} // namespace Veltor
