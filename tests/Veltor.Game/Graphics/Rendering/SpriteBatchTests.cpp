/*
 * Feeds sprites and caller-made buffers to the batches of a test renderer and checks when quads
 * become draws, which texture slots the sheets take, and which program and parameters are used.
 * Quads gather in a batch until Flush(), or until a ninth sheet, another blend mode, a full batch
 * or a switch to the other batch forces them out. A flush with quads pending adds one entry to
 * Graphics().draws and frees the slots. TextureCount() therefore tells about the pending state,
 * and the recorded draws about what has been sent.
 */
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Graphics/RendererFixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Veltor {
namespace SpriteBatchTests {

using Testing::RecordedDraw;
using Testing::RecordingShader;

class SpriteBatchTest : public Testing::RendererTest {
protected:
    // Makes a 4 by 4 sprite at the sheet's origin. Blend 1 is recorded as premultiplied alpha and
    // blend 2 as additive.
    SpriteFrame SpriteOn(std::shared_ptr<Sheet> sheet, uint8_t channel = SpriteFrame::FullColourChannel,
                         uint8_t blend = 1) {
        return SpriteFrame(std::move(sheet), Int2Pair::Zero, Int2Pair(4, 4), Float3Vector::Zero, channel, blend, 0, 1);
    }
    std::shared_ptr<Sheet> NewSheet() { return Sheet::CreateSquare(4, 16); }
    const RecordedDraw& Draw(std::size_t i) { return Graphics().draws.at(i); }
    // Recorded textures are keyed by shader parameter name, so the slot number is first turned
    // into its name. Null means that the draw had no texture in that slot.
    std::shared_ptr<TextureApi> Slot(const RecordedDraw& draw, int slot) {
        auto it = draw.Textures.find(SpriteBatch::TextureParameterNames()[slot]);
        return it == draw.Textures.end() ? nullptr : it->second;
    }
};

TEST_F(SpriteBatchTest, NineSheetsTakeTwoDrawsAndTheSecondStartsAtSlotZero) {
    QuadBatchRenderer& renderer = MakeRenderer();
    SpriteBatch& batch = renderer.ScreenBatch();
    std::vector<std::shared_ptr<Sheet>> sheets;
    for (int i = 0; i < 9; ++i) {
        sheets.push_back(NewSheet());
        batch.DrawSpriteUniform(SpriteOn(sheets.back()), 0, Float3Vector(float(i), 0, 0), 1, 0);
    }
    // The draw came before the call to Flush(): the ninth sheet found all eight slots taken, which
    // sent the first eight quads. The ninth quad is pending with its sheet as the sole one bound.
    ASSERT_EQ(Graphics().draws.size(), 1u);
    EXPECT_EQ(Draw(0).IndexCount, 8 * 6);
    EXPECT_EQ(batch.TextureCount(), 1);
    renderer.Flush();
    ASSERT_EQ(Graphics().draws.size(), 2u);
    EXPECT_EQ(Draw(1).IndexCount, 6);
    // Bits 6 to 8 of Attributes hold the slot, three bits for the values 0 to 7. The eighth quad
    // of the first draw starts at vertex 7 * 4 = 28 and has slot 7.
    EXPECT_EQ((Draw(1).Vertices[0].Attributes >> 6) & 7u, 0u);
    EXPECT_EQ(Slot(Draw(1), 0), sheets[8]->CommitData());
    EXPECT_EQ((Draw(0).Vertices[7 * 4].Attributes >> 6) & 7u, 7u);
    EXPECT_EQ(Draw(0).Blend, BlendKind::PremultipliedAlpha);
    // The blend mode is set back to None once the draw is done.
    EXPECT_EQ(Graphics().blends.back(), BlendKind::None);
}

// A draw whose quads use slot 0 alone runs the one-sheet program, given
// the sheet as Texture0; a draw of more sheets runs the full one. Both hold
// the batch's parameters.
TEST_F(SpriteBatchTest, DrawsOfOneSheetRunTheOneSheetProgram) {
    QuadBatchRenderer& renderer = MakeRenderer();
    SpriteBatch& batch = renderer.WorldBatch();
    auto& full = static_cast<RecordingShader&>(batch.Shader());
    auto* oneSheet = static_cast<RecordingShader*>(batch.OneSheetShader());
    ASSERT_NE(oneSheet, nullptr);
    batch.SetView(Int2Pair(800, 600), Float2Vector(1, 1), Int2Pair(10, 20), 0);
    batch.SetBlitFlag(true);
    batch.SetModeParameters(true, 0.5f, 2);
    // Comparing the whole maps shows that each setter above reached both programs, so a draw may
    // switch between them without sending parameters again.
    EXPECT_EQ(oneSheet->values, full.values);

    const std::vector<std::shared_ptr<Sheet>> sheets = {NewSheet(), NewSheet()};
    struct Case {
        const char* Name;
        int32_t Sheets;
        RecordingShader* Expected;
    };
    // Shapes carry their colour in the vertices and take no slot, so they count as a draw of at
    // most one sheet.
    const Case cases[] = {{"shapes alone", 0, oneSheet}, {"one sheet", 1, oneSheet}, {"two sheets", 2, &full}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Draws pile up over the cases, so each case looks at the entry it adds rather than at a
        // fixed index.
        const std::size_t before = Graphics().draws.size();
        if (c.Sheets == 0)
            renderer.WorldShapeDrawer().FillRect(Float3Vector::Zero, Float3Vector(2, 2, 0), ArgbColor(0xFFFFFFFFu));
        for (int32_t i = 0; i < c.Sheets; ++i)
            batch.DrawSpriteUniform(SpriteOn(sheets[i]), 0, Float3Vector::Zero, 1, 0);
        renderer.Flush();
        ASSERT_EQ(Graphics().draws.size(), before + 1);
        EXPECT_EQ(Draw(before).Shader, c.Expected);
        for (int32_t i = 0; i < c.Sheets; ++i) EXPECT_EQ(Slot(Draw(before), i), sheets[i]->CommitData());
    }

    // A caller's buffer: null entries take no slot.
    auto vertices = Graphics().CreateVertexBuffer(48, 4);
    auto indices = Graphics().CreateIndexBuffer(std::vector<uint32_t>{0, 1, 2});
    const std::vector<std::shared_ptr<Sheet>> one = {sheets[0], nullptr};
    const std::size_t before = Graphics().draws.size();
    batch.DrawVertexBuffer(*vertices, *indices, 0, 6, one, 1);
    batch.DrawVertexBuffer(*vertices, *indices, 0, 6, sheets, 1);
    ASSERT_EQ(Graphics().draws.size(), before + 2);
    EXPECT_EQ(Draw(before).Shader, oneSheet);
    EXPECT_EQ(Slot(Draw(before), 0), sheets[0]->CommitData());
    EXPECT_EQ(Draw(before + 1).Shader, &full);
}

TEST_F(SpriteBatchTest, OneSheetOneSlotOneDraw) {
    QuadBatchRenderer& renderer = MakeRenderer();
    auto sheet = NewSheet();
    renderer.WorldBatch().DrawSpriteUniform(SpriteOn(sheet), 0, Float3Vector::Zero, 1, 0);
    renderer.WorldBatch().DrawSpriteUniform(SpriteOn(sheet), 0, Float3Vector(5, 0, 0), 1, 0);
    // A sheet that is already bound is found again and keeps its slot, which lets both quads share
    // one draw of 2 * 6 indices.
    EXPECT_EQ(renderer.WorldBatch().TextureCount(), 1);
    renderer.Flush();
    ASSERT_EQ(Graphics().draws.size(), 1u);
    EXPECT_EQ(Draw(0).IndexCount, 12);
}

TEST_F(SpriteBatchTest, ABlendChangeAFullBatchAndTheOtherBatchFlush) {
    // Room for 8 vertices, which is two quads.
    QuadBatchRenderer& renderer = MakeRenderer(8);
    auto sheet = NewSheet();
    SpriteBatch& screen = renderer.ScreenBatch();
    screen.DrawSpriteUniform(SpriteOn(sheet), 0, Float3Vector::Zero, 1, 0);
    // The pending quad has blend 1, so it must go out before this one of blend 2 can be added.
    screen.DrawSpriteUniform(SpriteOn(sheet, 4, 2), 0, Float3Vector::Zero, 1, 0);
    ASSERT_EQ(Graphics().draws.size(), 1u);
    EXPECT_EQ(screen.BlendMode(), 2);
    screen.DrawSpriteUniform(SpriteOn(sheet, 4, 2), 0, Float3Vector::Zero, 1, 0);
    screen.DrawSpriteUniform(SpriteOn(sheet, 4, 2), 0, Float3Vector::Zero, 1, 0);
    // Three additive quads do not fit in a batch of two: two went out together, 12 indices, and
    // one is still pending.
    ASSERT_EQ(Graphics().draws.size(), 2u);
    EXPECT_EQ(Draw(1).IndexCount, 12);
    EXPECT_EQ(Draw(1).Blend, BlendKind::Additive);
    renderer.WorldBatch().DrawSpriteUniform(SpriteOn(sheet), 0, Float3Vector::Zero, 1, 0);
    // The third draw is that leftover quad, sent as the world batch takes over. The world quad
    // itself is pending now.
    ASSERT_EQ(Graphics().draws.size(), 3u);
    EXPECT_EQ(renderer.CurrentBatch(), &renderer.WorldBatch());
    EXPECT_EQ(renderer.BatchSize(), 8);
}

TEST_F(SpriteBatchTest, AnEmptyFlushKeepsTheSlotsAndTheBlendMode) {
    QuadBatchRenderer& renderer = MakeRenderer();
    SpriteBatch& batch = renderer.ScreenBatch();
    // Binding takes a slot without adding a quad, so the flush below has a sheet but no vertices.
    // It must do nothing at all, or a slot handed out before its quad is written would be lost.
    batch.BindTextures(SpriteOn(NewSheet()));
    std::size_t blends = Graphics().blends.size();
    batch.Flush();
    EXPECT_EQ(batch.TextureCount(), 1);
    EXPECT_EQ(Graphics().blends.size(), blends);
    EXPECT_TRUE(Graphics().draws.empty());
}

TEST_F(SpriteBatchTest, SecondarySheetsTakeTheirOwnSlotsUnlessTheSameSheet) {
    QuadBatchRenderer& renderer = MakeRenderer();
    SpriteBatch& batch = renderer.ScreenBatch();
    batch.BindTextures(SpriteOn(NewSheet()));
    SpriteFrameWithSecondary both(SpriteOn(NewSheet()), NewSheet(), Int2Pair::Zero, Int2Pair(4, 4), 0);
    // The first sheet has slot 0, so the sprite's own sheet takes 1 and its secondary sheet 2.
    // When both are the same sheet, as below, a single slot serves for the two.
    EXPECT_EQ(batch.BindTextures(both), std::make_pair(1, 2));
    auto shared = NewSheet();
    SpriteFrameWithSecondary same(SpriteOn(shared), shared, Int2Pair::Zero, Int2Pair(4, 4), 0);
    EXPECT_EQ(batch.BindTextures(same), std::make_pair(3, 3));
    for (int i = 0; i < 3; ++i) batch.BindTextures(SpriteOn(NewSheet()));
    EXPECT_EQ(batch.TextureCount(), 7);
    // This takes the eighth slot and also leaves a quad pending. The quad matters: a flush without
    // vertices keeps the slots, and the pair below could not start again at 0.
    batch.DrawSpriteUniform(SpriteOn(NewSheet()), 0, Float3Vector::Zero, 1, 0);
    SpriteFrameWithSecondary late(SpriteOn(NewSheet()), NewSheet(), Int2Pair::Zero, Int2Pair(4, 4), 0);
    EXPECT_EQ(batch.BindTextures(late), std::make_pair(0, 1));
    EXPECT_EQ(Graphics().draws.size(), 1u);
}

TEST_F(SpriteBatchTest, RotatedQuadsTurnAboutTheCentre) {
    QuadBatchRenderer& renderer = MakeRenderer();
    SpriteFrame sprite(NewSheet(), Int2Pair::Zero, Int2Pair(2, 4), Float3Vector::Zero, 4, 1, 0, 1);
    renderer.ScreenBatch().DrawSpriteUniform(sprite, 0, Float3Vector::Zero, 1, std::numbers::pi_v<float> / 2);
    renderer.ScreenBatch().DrawSpriteUniform(sprite, 0, Float3Vector::Zero, 1, 0);
    std::span<SpriteVertex> v = renderer.ScreenBatch().Vertices();
    // The centre is (1, 2), and the turn takes an offset (x, y) from it to (y, -x). The top left
    // corner (0, 0) has offset (-1, -2), which becomes (-2, 1) and lands on (-1, 3).
    float expected[4][2] = {{-1, 3}, {-1, 1}, {3, 1}, {3, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].X, expected[i][0], 1e-5f);
        EXPECT_NEAR(v[i].Y, expected[i][1], 1e-5f);
    }
    // The second quad starts at vertex 4. Without rotation its corners are exact, so they are
    // compared without a tolerance.
    EXPECT_EQ(v[4].X, 0.0f);
    EXPECT_EQ(v[6].X, 2.0f);
    EXPECT_EQ(v[6].Y, 4.0f);
}

TEST_F(SpriteBatchTest, SetViewSetsProjectionScrollAndDepth) {
    QuadBatchRenderer& renderer = MakeRenderer();
    renderer.WorldBatch().SetView(Int2Pair(800, 600), Float2Vector(1, 1), Int2Pair(10, 20), 0);
    // SetView sends its values at once; no draw is needed before they can be read.
    RecordingShader& shader = static_cast<RecordingShader&>(renderer.WorldBatch().Shader());
    EXPECT_EQ(shader.values["DepthTextureScale"], std::vector<float>{0.0f});
    EXPECT_EQ(shader.values["Scroll"], (std::vector<float>{10, 20, 0}));
    // Clip space is two units wide, so a pixel of an 800 wide target takes 2 / 800 = 0.0025. The
    // minus sign of the zero does not matter, as -0.0f equals 0.0f.
    EXPECT_EQ(shader.values["p1"], (std::vector<float>{0.0025f, 2.0f / 600, -0.0f}));
    EXPECT_FLOAT_EQ(shader.values["p1"][1], 0.0033333334f);
    EXPECT_EQ(shader.values["p2"], (std::vector<float>{-1, -1, 0}));
    renderer.WorldBatch().SetView(Int2Pair(800, 600), Float2Vector(2, 2), Int2Pair(10, 20), 40);
    // The last argument, 40, is added to the height of 600 to give 640, and the downscale of 2
    // multiplies that. The scroll's y of 20 then also appears as its third value, which stays 0
    // when the argument is 0.
    float depth = 2.0f / (640.0f * 2);
    EXPECT_EQ(shader.values["DepthTextureScale"], std::vector<float>{128 * depth});
    EXPECT_EQ(shader.values["Scroll"], (std::vector<float>{10, 20, 20}));
    EXPECT_EQ(shader.values["p2"], (std::vector<float>{-1, -1, 1}));
    // A downscale need not be whole nor the same on both axes: 1 200 x 600
    // pass pixels over the 800 x 600 target.
    renderer.WorldBatch().SetView(Int2Pair(800, 600), Float2Vector(1.5f, 1), Int2Pair(10, 20), 0);
    EXPECT_EQ(shader.values["p1"], (std::vector<float>{2.0f / 1200, 2.0f / 600, -0.0f}));
    renderer.WorldBatch().SetModeParameters(true, 0.5f, 2);
    EXPECT_EQ(shader.values["ModeValues"], (std::vector<float>{0.5f, 2}));
}

TEST_F(SpriteBatchTest, PaletteRowsForIndexedAndFullColourSprites) {
    MakeRenderer();
    PaletteBank bank;
    uint32_t colours[] = {0xFF000000u};
    bank.AddPalette("a", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false);
    bank.AddPalette("b", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false);
    PaletteReference b("b", 2, bank.GetPalette("b"), bank);
    auto sheet = NewSheet();
    // An indexed sprite needs the palette's row, here 2. A full-colour one gets 0 while the
    // palette has no parameters set, and so does a sprite without a palette.
    EXPECT_EQ(SpriteBatch::PaletteIndexFor(SpriteOn(sheet, 1), &b), 2);
    EXPECT_EQ(SpriteBatch::PaletteIndexFor(SpriteOn(sheet, 4), &b), 0);
    EXPECT_EQ(SpriteBatch::PaletteIndexFor(SpriteOn(sheet, 1), nullptr), 0);
    // The reference was made before this call and still gives the new answer, so the bank is asked
    // each time rather than when the reference is built.
    bank.SetParameters("b", 1, 0, 0, 0.5f, 0);
    EXPECT_EQ(SpriteBatch::PaletteIndexFor(SpriteOn(sheet, 4), &b), 2);
}

TEST_F(SpriteBatchTest, CallerBuffersBindAtMostEightSheets) {
    QuadBatchRenderer& renderer = MakeRenderer();
    auto vertices = Graphics().CreateVertexBuffer(48, 4);
    auto indices = Graphics().CreateIndexBuffer(std::vector<uint32_t>{0, 1, 2});
    // The null in the middle takes no slot, so the third entry ends up in slot 1.
    std::vector<std::shared_ptr<Sheet>> sheets = {NewSheet(), nullptr, NewSheet()};
    renderer.WorldBatch().DrawVertexBuffer(*vertices, *indices, 3, 6, sheets, 1);
    ASSERT_EQ(Graphics().draws.size(), 1u);
    // The start index 3 becomes a byte offset: 3 indices of 4 bytes each are 12.
    EXPECT_EQ(Draw(0).Offset, 12);
    EXPECT_EQ(Slot(Draw(0), 1), sheets[2]->CommitData());
    std::vector<std::shared_ptr<Sheet>> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(NewSheet());
    try {
        renderer.WorldBatch().DrawVertexBuffer(*vertices, *indices, 0, 6, nine, 1);
        // FAIL() returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL();
    } catch (const ArgumentError& e) {
        // The message has to name the limit of eight.
        EXPECT_NE(std::string(e.what()).find('8'), std::string::npos);
    }
    // Still the one draw from above: the count of sheets is checked before anything is drawn.
    EXPECT_EQ(Graphics().draws.size(), 1u);
}

} // namespace SpriteBatchTests
} // namespace Veltor
