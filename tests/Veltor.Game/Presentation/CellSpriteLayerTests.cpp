/*
 * Tests a vertex layer that gives a map cell four fixed vertices and sends changed rows to the
 * graphics side when it draws. A test takes a 64 x 64 world and its renderer, builds a layer over
 * them, writes cells through UpdateSprite, Update or Clear, and reads back the layer's vertices,
 * dirty flags, sheet slots and cell palettes. Draw is checked against the recording graphics,
 * which keep the draws and the uploaded vertices. Layers are locals of the tests, so they are gone
 * before TearDown drops the world they refer to.
 */
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldTintProvider.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Graphics/RendererFixture.h"
#include "PresentationFixture.h"
#include "TestSupport/Graphics/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Veltor {
namespace CellSpriteLayerTests {

using Testing::PresentationFixture;

// A 64 x 64 map of 60 x 30 pixel tiles, shown by a presenter, with a batch
// renderer over the recording platform installed.
class CellSpriteLayerTest : public Testing::RendererTest {
protected:
    // The batch renderer is made before the fixture, so one is installed when the world renderer
    // and the layers are built. TearDown goes the other way and drops the world before the base
    // class takes its own part down.
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        fixture = std::make_unique<PresentationFixture>(WorldKind::Match, 64, 64);
    }
    void TearDown() override {
        fixture.reset();
        RendererTest::TearDown();
    }

    WorldRenderer& Renderer() { return *fixture->renderer; }
    SimulationWorld& World() { return Renderer().World(); }
    // The 1 matches the default blend of Sprite(), so plain test sprites are accepted while one
    // with blend 2 is refused. A tint provider passed here must stay alive until the layer is
    // disposed, because the layer then takes its handler out again.
    std::unique_ptr<CellSpriteLayer> MakeLayer(WorldTintProvider* tint = nullptr, bool restrictToMapBounds = true) {
        return std::make_unique<CellSpriteLayer>(World(), Renderer(), empty, 1, restrictToMapBounds, tint);
    }
    // A 20 x 10 sprite, moved by (2, 4) from the place it is drawn at. The tests pass channel 4
    // with full-colour sheets and channel 1 with the indexed one.
    static SpriteFrame Sprite(const std::shared_ptr<Sheet>& sheet, uint8_t channel, uint8_t blend = 1) {
        return SpriteFrame(sheet, Int2Pair(0, 0), Int2Pair(20, 10), Float3Vector(2, 4, 0), channel, blend, 0.0f, 1.0f);
    }
    // Returns a copy, so a slice taken before an update still holds the old vertices afterwards.
    // The range must lie inside the layer's vertices.
    static std::vector<SpriteVertex> Slice(const CellSpriteLayer& layer, int32_t first, int32_t count) {
        auto v = layer.Vertices();
        return std::vector<SpriteVertex>(v.begin() + first, v.begin() + first + count);
    }
    // Compares raw bytes, attributes included, so even the smallest difference in a float counts
    // as a change.
    static bool Same(const SpriteVertex& a, const SpriteVertex& b) {
        return std::memcmp(&a, &b, sizeof(SpriteVertex)) == 0;
    }

    std::unique_ptr<PresentationFixture> fixture;
    // Made when the test object is constructed, before SetUp runs. It must stay declared above
    // empty, whose initialiser reads it.
    std::shared_ptr<Sheet> sheet = Sheet::CreateSquare(Sheet::FullColourKind, 64);
    // Zero in size, so the four corners of a cell that shows it fall together and cover no pixels.
    SpriteFrame empty = SpriteFrame::CreateDefaultOffset(sheet, Int2Pair(0, 0), Int2Pair(0, 0), 4, 1.0f);
};

TEST_F(CellSpriteLayerTest, ACellOwnsFourVerticesOfItsRowAndSitsAtItsCentre) {
    auto layer = MakeLayer();
    // 64 rows x 64 cells x 4 vertices = 16384. A row takes 64 x 4 = 256 vertices and 64 x 6 = 384
    // indices.
    EXPECT_EQ(layer->Vertices().size(), 16384u);
    EXPECT_EQ(layer->VerticesPerRow(), 256);
    EXPECT_EQ(layer->IndicesPerRow(), 384);
    EXPECT_EQ(Graphics().draws.size(), 0u);
    const std::vector<SpriteVertex> before(layer->Vertices().begin(), layer->Vertices().end());

    SpriteFrame tile = Sprite(sheet, 4);
    // Cell (3, 2) starts at vertex 2 x 256 + 3 x 4 = 524 and ends at 527. The loop expects the
    // vertices outside that range to be byte for byte as they were.
    layer->UpdateSprite(PackedCell(3, 2), &tile, nullptr, false, 1.0f, 1.0f);
    for (int32_t i = 0; i < 16384; ++i)
        if (i < 524 || i > 527) {
            ASSERT_TRUE(Same(layer->Vertices()[i], before[i])) << i;
        }
    // Centre (3584, 2560) -> (210, 75), depth 75; plus offset - size / 2.
    const SpriteVertex& v = layer->Vertices()[524];
    // Across: 210 + 2 - 20 / 2 = 202. Down: 75 + 4 - 10 / 2 = 74. Vertex 526 is the opposite
    // corner, one sprite size further on, at 202 + 20 = 222 and 74 + 10 = 84.
    EXPECT_EQ(Float3Vector(v.X, v.Y, v.Z), Float3Vector(202, 74, 75));
    EXPECT_EQ(Float3Vector(layer->Vertices()[526].X, layer->Vertices()[526].Y, 0), Float3Vector(222, 84, 0));
    EXPECT_TRUE(layer->IsRowDirty(2));
    EXPECT_FALSE(layer->IsRowDirty(3));
    EXPECT_EQ(layer->Sheets()[0], sheet);
}

TEST_F(CellSpriteLayerTest, ClearWritesTheEmptySpriteUntinted) {
    auto layer = MakeLayer();
    SpriteFrame tile = Sprite(sheet, 4);
    // Written with alpha 0.5, so the alpha of 1 found after Clear cannot be left over from this
    // sprite.
    layer->UpdateSprite(PackedCell(3, 2), &tile, nullptr, false, 1.0f, 0.5f);
    layer->Clear(PackedCell(3, 2));
    for (const SpriteVertex& v : Slice(*layer, 524, 4)) {
        EXPECT_EQ(Float3Vector(v.X, v.Y, v.Z), Float3Vector::Zero);
        // The mask covers two slot numbers of three bits each, bits 6 to 8 and 9 to 11. The
        // palette index sits in the upper 16 bits.
        EXPECT_EQ((v.Attributes >> 6) & 0x3Fu, 0u); // both slots 0
        EXPECT_EQ(v.Attributes >> 16, 0u);
        EXPECT_EQ(Float3Vector(v.R, v.G, v.B), Float3Vector::One);
        EXPECT_EQ(v.A, 1.0f);
    }
}

TEST_F(CellSpriteLayerTest, AFullColourSpriteKeepsOnlyAPaletteWithParameters) {
    PaletteBank bank;
    uint32_t colours[] = {0xFF000000u};
    for (const char* name : {"a", "b", "c"})
        bank.AddPalette(name, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false);
    auto b = std::make_shared<PaletteReference>("b", 2, bank.GetPalette("b"), bank);
    auto c = std::make_shared<PaletteReference>("c", 3, bank.GetPalette("c"), bank);
    // Of the palettes used below, c alone has parameters. That decides whether a full-colour
    // sprite, which needs no palette to find its colours, still carries one.
    bank.SetParameters("c", 1, 0, 0, 0.5f, 0);
    auto layer = MakeLayer();
    auto indexedSheet = Sheet::CreateSquare(Sheet::IndexedKind, 64);
    SpriteFrame full = Sprite(sheet, 4), indexed = Sprite(indexedSheet, 1);

    // The three cells start at vertices 0, 4 and 8. The first drops palette b and stores index 0,
    // the second keeps c with its index 3, and the third needs b for its indexed pixels and stores
    // 2.
    layer->UpdateSprite(PackedCell(0, 0), &full, b, false, 1.0f, 1.0f);
    layer->UpdateSprite(PackedCell(1, 0), &full, c, false, 1.0f, 1.0f);
    layer->UpdateSprite(PackedCell(2, 0), &indexed, b, false, 1.0f, 1.0f);
    EXPECT_EQ(layer->Vertices()[0].Attributes >> 16, 0u);
    EXPECT_EQ(layer->CellPalette(MapCoord(0, 0)), nullptr);
    EXPECT_EQ(layer->Vertices()[4].Attributes >> 16, 3u);
    EXPECT_EQ(layer->CellPalette(MapCoord(1, 0)), c);
    EXPECT_EQ(layer->Vertices()[8].Attributes >> 16, 2u);
    EXPECT_EQ((layer->Vertices()[8].Attributes >> 6) & 7u, 1u); // the second sheet's slot

    // A palette change: only the upper halves follow the cells' palettes,
    // and every row is uploaded again.
    layer->Draw(Renderer().Viewport());
    std::vector<SpriteVertex> before = Slice(*layer, 0, 16384);
    Renderer().PalettesChanged().Raise();
    for (int32_t i = 0; i < 16384; ++i) {
        // Turns a vertex number back into its cell. For 524: 524 / 4 = 131 and 131 % 64 = 3
        // across, 524 / 256 = 2 down.
        const std::shared_ptr<PaletteReference>& p = layer->CellPalette(MapCoord((i / 4) % 64, i / 256));
        // The sheet slots are in the lower half, so a palette change that touched it could point a
        // cell at another sheet.
        ASSERT_EQ(layer->Vertices()[i].Attributes & 0xFFFFu, before[i].Attributes & 0xFFFFu) << i;
        ASSERT_EQ(layer->Vertices()[i].Attributes >> 16, p != nullptr ? uint32_t(p->Index()) : 0u) << i;
    }
    for (int32_t row = 0; row < 64; ++row) EXPECT_TRUE(layer->IsRowDirty(row)) << row;
}

TEST_F(CellSpriteLayerTest, ARefusedSpriteLeavesTheCellAndTheSlotsAlone) {
    auto layer = MakeLayer();
    SpriteFrame additive = Sprite(sheet, 4, 2);
    // The layer takes blend 1 and this sprite has blend 2. It is refused before its sheet gets a
    // slot or the row is marked, so a caller that catches the error finds neither altered.
    EXPECT_THROW(layer->UpdateSprite(PackedCell(1, 1), &additive, nullptr, false, 1.0f, 1.0f), InvalidOperationError);
    EXPECT_EQ(layer->Sheets()[0], nullptr);
    EXPECT_FALSE(layer->IsRowDirty(1));

    std::vector<std::shared_ptr<Sheet>> sheets;
    // Seven different sheets fill slots 0 to 6, which leaves slot 7 as the last free one.
    for (int i = 0; i < 7; ++i) {
        sheets.push_back(Sheet::CreateSquare(Sheet::FullColourKind, 16));
        SpriteFrame s = Sprite(sheets.back(), 4);
        layer->UpdateSprite(PackedCell(i, 0), &s, nullptr, false, 1.0f, 1.0f);
    }
    // The eighth sheet fits as a primary, but not with a secondary beside it.
    SpriteFrame eighth = Sprite(Sheet::CreateSquare(Sheet::FullColourKind, 16), 4);
    SpriteFrameWithSecondary two(eighth, Sheet::CreateSquare(Sheet::FullColourKind, 16), Int2Pair(0, 0), Int2Pair(4, 4),
                                 0);
    std::vector<SpriteVertex> before = Slice(*layer, 256 * 3, 4);
    // Two new slots are needed and one is left. Slot 7 must stay null: taking it before the
    // secondary is known to fit would spend the last slot on a refused sprite.
    EXPECT_THROW(layer->UpdateSprite(PackedCell(0, 3), &two, nullptr, false, 1.0f, 1.0f), InvalidOperationError);
    EXPECT_EQ(layer->Sheets()[7], nullptr);
    EXPECT_FALSE(layer->IsRowDirty(3));
    EXPECT_TRUE(Same(layer->Vertices()[256 * 3], before[0]));
    layer->UpdateSprite(PackedCell(0, 3), &eighth, nullptr, false, 1.0f, 1.0f);
    EXPECT_EQ(layer->Sheets()[7], eighth.GetSheet());
}

// The ramp layer holds only the map's cells: a cell outside the map is
// dropped without its ramp being read (which would raise, or read another
// cell's ramp).
TEST_F(CellSpriteLayerTest, CellsOutsideTheMapAreIgnored) {
    auto layer = MakeLayer();
    SpriteFrame tile = Sprite(sheet, 4);
    std::vector<SpriteVertex> before = Slice(*layer, 0, 16384);
    // These lie past the left, bottom, right and top sides in turn. With rows laid end to end,
    // (64, 0) taken without a bounds test would give vertex 256, which belongs to cell (0, 1).
    for (PackedCell cell : {PackedCell(-1, 0), PackedCell(0, 64), PackedCell(64, 0), PackedCell(3, -2)})
        EXPECT_NO_THROW(layer->UpdateSprite(cell, &tile, nullptr, false, 1.0f, 1.0f)) << cell.ToString();
    for (int32_t i = 0; i < 16384; ++i) ASSERT_TRUE(Same(layer->Vertices()[i], before[i])) << i;
    for (int32_t row = 0; row < 64; ++row) EXPECT_FALSE(layer->IsRowDirty(row)) << row;
}

TEST_F(CellSpriteLayerTest, DrawUploadsTheDirtyRowsInViewAndDrawsTheVisibleRowsOnce) {
    // All cells the view covers (the map's bounds end at row 15).
    auto layer = MakeLayer(nullptr, false);
    Viewport& view = Renderer().Viewport();
    // A 400 x 300 view whose top and bottom edges fall in rows 10 and 20.
    view.SetZoom(768.0f / 300.0f);
    // The view runs from 465 - 150 = 315 to 465 + 150 = 615 pixels down. With rows 30 pixels high,
    // that is 10.5 to 20.5 rows.
    view.SetCentre(Int2Pair(500, 465));
    ASSERT_EQ(view.AllVisibleCells().MapTopLeft().V, 10);
    ASSERT_EQ(view.AllVisibleCells().MapBottomRight().V, 20);

    SpriteFrame tile = Sprite(sheet, 4);
    // Row 5 is above the view, 10 is its first row, 21 is one past its last and 22 two past. The
    // upload takes in row 21 as well, while the draw stops at row 20. Rows out of reach stay
    // dirty, so their changes are not lost.
    for (int32_t row : {5, 10, 21, 22}) layer->UpdateSprite(PackedCell(1, row), &tile, nullptr, false, 1.0f, 1.0f);
    layer->Draw(view);
    EXPECT_TRUE(layer->IsRowDirty(5));
    EXPECT_FALSE(layer->IsRowDirty(10));
    EXPECT_FALSE(layer->IsRowDirty(21));
    EXPECT_TRUE(layer->IsRowDirty(22));
    ASSERT_EQ(Graphics().draws.size(), 1u);
    // Rows 10 to 20 are 11 rows, drawn in one call. The offset skips the ten rows before them,
    // 3840 indices counted at 4 apiece.
    EXPECT_EQ(Graphics().draws[0].IndexCount, 384 * 11);
    EXPECT_EQ(Graphics().draws[0].Offset, 384 * 10 * 4);
    EXPECT_EQ(Graphics().draws[0].Blend, BlendKind::PremultipliedAlpha);
    auto& buffer = static_cast<Testing::RecordingVertexBuffer&>(layer->VertexBuffer());
    auto uploaded = [&](int32_t row) {
        // First vertex of cell (1, row), the cell written above. A buffer too short to hold it
        // counts as not uploaded.
        std::size_t i = 256u * row + 4;
        return i < buffer.contents.size() && Same(buffer.contents[i], layer->Vertices()[i]);
    };
    EXPECT_TRUE(uploaded(10));
    EXPECT_TRUE(uploaded(21));
    EXPECT_FALSE(uploaded(5));
    EXPECT_FALSE(uploaded(22));
    // Nothing else collected quads meanwhile: the batch stays empty.
    EXPECT_EQ(QuadBatchRenderer::Current()->CurrentBatch(), nullptr);
}

TEST_F(CellSpriteLayerTest, TheLastLayerOfAWorldFreesTheSharedIndicesAndItsEntry) {
    auto first = MakeLayer();
    auto second = MakeLayer();
    EXPECT_EQ(&first->IndexBuffer(), &second->IndexBuffer());
    EXPECT_EQ(CellSpriteLayer::SharedIndexUsers(World()), 2);
    auto& indices = static_cast<Testing::RecordingIndexBuffer&>(first->IndexBuffer());
    EXPECT_EQ(indices.indices.size(), 64u * 64u * 6u);
    // Index 34 is the fifth of the six that belong to cell 5, whose vertices are 20 to 23. The
    // fifth index of a quad names its last vertex, here 23.
    EXPECT_EQ(indices.indices[6 * 5 + 4], 4u * 5 + 3);

    first->Dispose();
    // The second call must change nothing. If it gave up a share again, the count would reach 0
    // and the buffer would be freed while the second layer still uses it.
    first->Dispose();
    EXPECT_FALSE(indices.disposed);
    EXPECT_TRUE(static_cast<Testing::RecordingVertexBuffer&>(first->VertexBuffer()).disposed);
    EXPECT_EQ(CellSpriteLayer::SharedIndexUsers(World()), 1);
    // Destroying a layer gives up its share just as Dispose does. This was the last share, so the
    // buffer goes too.
    second.reset();
    EXPECT_TRUE(indices.disposed);
    EXPECT_EQ(CellSpriteLayer::SharedIndexUsers(World()), 0);

    // A new layer of the same world does not get the freed buffer.
    auto third = MakeLayer();
    EXPECT_NE(&third->IndexBuffer(), &indices);
    EXPECT_FALSE(static_cast<Testing::RecordingIndexBuffer&>(third->IndexBuffer()).disposed);
    EXPECT_EQ(CellSpriteLayer::SharedIndexUsers(World()), 1);
}

// Gives a different light at each corner of a cell, so a test can tell which position was asked
// for which vertex. Handlers go into a public event, which lets the test raise a change itself and
// see whether the layer has unsubscribed.
class CornerLight final : public WorldTintProvider {
public:
    // Red grows with X, green with Y (in cells).
    Float3Vector TintAt(Int3Position p) const override { return {float(p.X) / 1024.0f, float(p.Y) / 1024.0f, 1.0f}; }
    EventHandlerId AddTintChanged(std::function<void(MapCoord)> handler) override {
        return changed.Add(std::move(handler));
    }
    bool RemoveTintChanged(EventHandlerId id) override { return changed.Remove(id); }
    Event<MapCoord> changed;
};

// Returns the same sprite for any frame but half alpha at frame 1, so the frame number handed to
// Update shows up in the vertex colours.
class FixedSequence final : public SpriteSequenceBase {
public:
    explicit FixedSequence(SpriteFrame sprite) : sprite_(std::move(sprite)) {}
    const SpriteFrame& SpriteForFrame(int32_t) const override { return sprite_; }
    float Scale() const override { return 2.0f; }
    float AlphaForFrame(int32_t frame) const override { return frame == 1 ? 0.5f : 1.0f; }
    bool IgnoresWorldTint() const override { return true; }

private:
    SpriteFrame sprite_;
};

TEST_F(CellSpriteLayerTest, TheTintProviderLightsTheCornersUnlessTheCellIgnoresIt) {
    // Declared before the layer, so it is still alive when the layer is destroyed.
    CornerLight light;
    auto layer = MakeLayer(&light);
    EXPECT_TRUE(layer->HasTintProvider());
    SpriteFrame tile = Sprite(sheet, 4);
    layer->UpdateSprite(PackedCell(3, 2), &tile, nullptr, false, 1.0f, 0.5f);
    // Centre (3584, 2560), corners half a cell away, times the alpha.
    const float r[4] = {3.0f, 4.0f, 4.0f, 3.0f}, g[4] = {2.0f, 2.0f, 3.0f, 3.0f};
    for (int32_t i = 0; i < 4; ++i) {
        const SpriteVertex& v = layer->Vertices()[524 + i];
        EXPECT_EQ(Float3Vector(v.R, v.G, v.B), Float3Vector(r[i] * 0.5f, g[i] * 0.5f, 0.5f)) << i;
    }

    // A sequence that ignores the light: its scale and alpha, no light.
    FixedSequence sequence(tile);
    // Frame 1 has alpha 0.5, and white times 0.5 is 0.5 in all three channels. Cell (4, 2) starts
    // at vertex 528, and scale 2 makes the 20 pixel sprite 40 wide.
    layer->Update(PackedCell(4, 2), sequence, nullptr, 1);
    const SpriteVertex& v = layer->Vertices()[528];
    EXPECT_EQ(Float3Vector(v.R, v.G, v.B), Float3Vector(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(layer->Vertices()[530].X - v.X, 40.0f);

    // In view of row 2 (the camera starts at the middle of the map).
    Renderer().Viewport().CentreOn(Int3Position(3584, 2560, 0));
    // Row 2 is dirty from the updates above. Drawing it clears the flag, without which the change
    // of light could not be seen to set it.
    layer->Draw(Renderer().Viewport());
    EXPECT_FALSE(layer->IsRowDirty(2));
    light.changed.Raise(MapCoord(3, 2));
    EXPECT_TRUE(layer->IsRowDirty(2));
    layer->Dispose();
    // A handler left behind after Dispose would call into a layer that is no longer in use at the
    // next change of light.
    EXPECT_TRUE(light.changed.Empty());
}

} // namespace CellSpriteLayerTests
} // namespace Veltor
