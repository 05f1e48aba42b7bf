/*
 * Checks that a cell highlight is drawn as one filled quad over the surface of its cell, whether
 * flat, ramped or outside the map. The fixture builds a small world with a WorldRenderer, and
 * Render adds vertices to the screen batch. CornersOf works out where the corners should land and
 * ExpectFilled compares them with the batch. Quads pile up within a test, so the second one starts
 * at vertex 4 and the third at 8.
 */
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/RampShape.h"
#include "Veltor.Game/Presentation/CellHighlightRenderable.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Graphics/RendererFixture.h"
#include "PresentationFixture.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace CellHighlightRenderableTests {

class CellHighlightTest : public Testing::RendererTest {
protected:
    // Order matters: the base fixture comes first, the map needs the content, and the content
    // needs the "world" rules. At zoom 1 a 60 by 30 tile covers as many pixels, which the width
    // check relies on.
    void SetUp() override {
        RendererTest::SetUp();
        renderer = &MakeRenderer();
        rules.Add("world", {});
        content = std::make_unique<Testing::DescriptorMapContent>(rules.Lookup(),
                                                                  "TileSize: 60,30\nMaximumTerrainHeight: 2\n");
        auto map = Testing::LoadTestMap(*content, 8, 8, "0,0,8,8");
        presenter = std::make_unique<WorldRenderer>(
            std::make_unique<SimulationWorld>(std::move(map), nullptr, WorldKind::Match), target, viewportSettings,
            graphics);
        presenter->Viewport().SetZoom(1.0f);
        presenter->Viewport().SetCentre({512, 384}); // the view's top-left is (0, 0)
    }
    // Limits the view to the vertices written so far, as the batch's storage may be larger. Fetch
    // it again after each Render, because the count is fixed when the span is made.
    std::span<SpriteVertex> Screen() {
        return renderer->ScreenBatch().Vertices().first(renderer->ScreenBatch().VertexCount());
    }
    std::vector<Int2Pair> CornersOf(PackedCell cell, const RampShape& ramp) {
        // Ramp corners are offsets from the base of the cell, so the ramp's height at the centre
        // is taken off before they are added. Set the map's ramp before calling this for a ramped
        // cell.
        Int3Position base = presenter->World().Map()->CellCentre(cell) - Int3Offset(0, 0, ramp.CentreHeight());
        std::vector<Int2Pair> corners;
        for (const Int3Offset& c : ramp.Corners())
            corners.push_back(presenter->Viewport().WorldToScreenScaledF(presenter->ScreenPositionWithDepth(base + c)));
        return corners;
    }
    // Corners must match in order as well as in place, each shifted by half a pixel: a corner at x
    // = 60 is expected at 60.5. The size assertion leaves this helper only, not the calling test.
    void ExpectFilled(std::size_t first, const std::vector<Int2Pair>& corners) {
        ASSERT_GE(Screen().size(), first + 4);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Screen()[first + i].X, static_cast<float>(corners[i].X) + 0.5f) << i;
            EXPECT_EQ(Screen()[first + i].Y, static_cast<float>(corners[i].Y) + 0.5f) << i;
        }
    }

    QuadBatchRenderer* renderer = nullptr;
    Testing::DescriptorTable rules;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    Testing::FakeRenderTarget target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    // Declared last and so destroyed first, before the target, settings and content it was set up
    // with.
    std::unique_ptr<WorldRenderer> presenter;
};

TEST_F(CellHighlightTest, FillsTheCellsSurfaceFlatOrRamped) {
    const GridShape& shape = presenter->World().Map()->Shape();
    CellHighlightRenderable flat(PackedCell(2, 3), ArgbColor(0x80FF0000u));
    flat.Render(*presenter);
    // A flat cell of the rectangular grid: its 60 x 30 square.
    std::vector<Int2Pair> square = CornersOf(PackedCell(2, 3), shape.Ramps()[0]);
    ExpectFilled(0, square);
    // CornersOf uses the same projection as the presenter, so an error there could go unnoticed.
    // The width of 60 comes from the tile size and checks the result independently.
    EXPECT_EQ(std::max({square[0].X, square[1].X, square[2].X, square[3].X}) -
                  std::min({square[0].X, square[1].X, square[2].X, square[3].X}),
              60);

    // Looks for the first ramp whose corners differ in height. Ramp 0 is the flat one, so 0 can
    // also mean that none was found.
    std::size_t raised = 0;
    for (std::size_t r = 1; r < shape.Ramps().size() && raised == 0; ++r)
        for (const Int3Offset& corner : shape.Ramps()[r].Corners())
            if (corner.Z != shape.Ramps()[r].Corners()[0].Z) raised = r;
    ASSERT_NE(raised, 0u);
    presenter->World().Map()->Ramps().Set(MapCoord(4, 4), static_cast<uint8_t>(raised));
    CellHighlightRenderable(PackedCell(4, 4), ArgbColor(0xFF00FF00u)).Render(*presenter);
    std::vector<Int2Pair> tilted = CornersOf(PackedCell(4, 4), shape.Ramps()[raised]);
    ExpectFilled(4, tilted);
    // Makes sure the ramp really moves the corners. Otherwise the check above would also pass for
    // a highlight that ignores ramps.
    EXPECT_NE(tilted, CornersOf(PackedCell(4, 4), shape.Ramps()[0]));

    // Outside the map the cell counts as flat.
    CellHighlightRenderable(PackedCell(20, 20), ArgbColor(0xFF00FF00u)).Render(*presenter);
    ExpectFilled(8, CornersOf(PackedCell(20, 20), shape.Ramps()[0]));

    // Index 250 lies beyond the shape's ramp table. Inside the map this raises an error, unlike a
    // cell outside it, which is drawn flat.
    presenter->World().Map()->Ramps().Set(MapCoord(5, 5), 250);
    EXPECT_THROW(CellHighlightRenderable(PackedCell(5, 5), ArgbColor(0xFF00FF00u)).Render(*presenter),
                 IndexOutOfRangeError);
}

TEST_F(CellHighlightTest, IsAlwaysMarkedNeverCulledAndKeepsNoOffset) {
    auto highlight = std::make_shared<const CellHighlightRenderable>(PackedCell(1, 1), ArgbColor(0xFFFFFFFFu));
    EXPECT_TRUE(highlight->Marked());
    EXPECT_EQ(highlight->Position(), Int3Position());
    // WithZOffset returns a new object for the same cell but drops the offset, so 100 reads back
    // as 0. AsMarked and OffsetBy hand back the very same object, as the pointer checks below
    // show.
    RenderablePtr copy = highlight->WithZOffset(100);
    EXPECT_NE(copy.get(), highlight.get());
    EXPECT_EQ(copy->ZOffset(), 0);
    EXPECT_EQ(static_cast<const CellHighlightRenderable&>(*copy).Cell(), PackedCell(1, 1));
    EXPECT_EQ(highlight->AsMarked().get(), highlight.get());
    EXPECT_EQ(highlight->OffsetBy(Int3Offset(1, 2, 3)).get(), highlight.get());
    EXPECT_EQ(highlight->ScreenBounds(*presenter), IntRect::Empty);
}

} // namespace CellHighlightRenderableTests
} // namespace Veltor
