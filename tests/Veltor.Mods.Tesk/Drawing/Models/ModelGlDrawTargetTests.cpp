/*
 * Checks how models reach the graphics layer, using a recording graphics object that notes frame
 * buffers, binds, shader values and draws. One test goes through the renderer, where Render picks
 * a sheet and queues the work and Flush carries it out. The other calls the draw target directly,
 * in the order it requires: create a sheet, bind it, draw, finish. Both share the fixture's
 * graphics, palette texture and target.
 */
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelGlDrawTarget.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModelLoader.h"

#include "RecordingModelRenderer.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingGraphics.h"
#include "TinyVoxelModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Tesk {
namespace ModelGlDrawTargetTests {

using namespace Testing;
using Veltor::Testing::RecordingFrameBuffer;
using Veltor::Testing::RecordingGraphics;

struct ModelGlDrawTargetTest : ::testing::Test {
    // The engine directory is pointed at the source tree before the target and the renderer are
    // made, so both start with that setting.
    void SetUp() override {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        palette = graphics.CreateTexture();
        // The 8 comes back as the shader value PaletteRows in the draw test.
        target = std::make_shared<ModelGlDrawTarget>(graphics, palette, 8);
        // Set before the renderer is made from the config; the sheet test expects buffers of 64 x
        // 64.
        config.SheetSize = 64;
        models = std::make_unique<ModelRenderer>(config);
        models->SetDrawTarget(target);
    }
    // The renderer shares ownership of the target, so it goes first and the target's reset then
    // drops the fixture's own reference. The path override is global state and is cleared so that
    // it doesn't reach other tests.
    void TearDown() override {
        models.reset();
        target.reset();
        PlatformPaths::ResetForTesting();
    }

    // Queues one tiny model with no rotation, at scale 1 and without palettes. The proxy's sprite
    // already names its sheet, although nothing is drawn before Flush.
    std::shared_ptr<const ModelRenderProxy> Render() {
        const ModelPart part(tiny, {}, {}, {}, {}, true);
        return models->Render(view, std::make_shared<const std::vector<ModelPart>>(std::vector<ModelPart>{part}),
                              IntRotation::Zero, IntRotation::Zero, IntRotation::Zero, Float3Vector(1, 1, 1),
                              Float3Vector(1, 1, 1), 1.0f, std::nullopt, std::nullopt, std::nullopt);
    }
    // Finds the buffer by its texture, the one thing sheet and buffer have in common. HasTexture
    // is tested first, so CommitData is not called on a sheet without a texture. Gives null when
    // no buffer matches.
    RecordingFrameBuffer* BufferOf(const std::shared_ptr<Sheet>& sheet) {
        for (RecordingFrameBuffer* buffer : graphics.frameBuffers)
            if (sheet->HasTexture() && buffer->Texture() == sheet->CommitData()) return buffer;
        return nullptr;
    }

    // Declared first and so destroyed last, after the texture, target and renderer that were made
    // with it.
    RecordingGraphics graphics;
    std::shared_ptr<TextureApi> palette;
    std::shared_ptr<ModelGlDrawTarget> target;
    ModelRendererConfig config;
    std::unique_ptr<ModelRenderer> models;
    FixedDrawView view;
    std::shared_ptr<const VoxelModel> tiny = std::make_shared<VoxelModel>("tiny", TinyModel(1), TinyTransforms(1, 1));
};

TEST_F(ModelGlDrawTargetTest, EachSheetIsAFrameBufferBoundInOneFlushOnly) {
    const auto first = Render();
    const auto second = Render();
    const std::shared_ptr<Sheet> sheet = first->Sprite->GetSheet();
    // Both jobs were queued before a flush and fit on one sheet, so they share it.
    ASSERT_EQ(second->Sprite->GetSheet(), sheet);
    RecordingFrameBuffer* buffer = BufferOf(sheet);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->size, Int2Pair(64, 64));
    models->Flush();
    // One bind serves both jobs; a second one would wipe what the first job had drawn.
    EXPECT_EQ(buffer->binds, 1);
    EXPECT_EQ(graphics.boundTarget, nullptr);

    // Binding clears: what is queued after a flush goes on a fresh sheet.
    const auto later = Render();
    ASSERT_NE(later->Sprite->GetSheet(), sheet);
    RecordingFrameBuffer* laterBuffer = BufferOf(later->Sprite->GetSheet());
    ASSERT_NE(laterBuffer, nullptr);
    models->Flush();
    // Still one: the second flush leaves the earlier sheet, and the sprites on it, untouched.
    EXPECT_EQ(buffer->binds, 1);
    EXPECT_EQ(laterBuffer->binds, 1);

    // The next frame lets both go (their frame buffers go with the next
    // sheet made).
    models->FrameStarted();
    // The test's pointers keep the sheet objects alive, but their textures are gone once the new
    // frame starts.
    EXPECT_TRUE(sheet->CommitData()->IsDisposed());
    EXPECT_TRUE(later->Sprite->GetSheet()->CommitData()->IsDisposed());
    EXPECT_FALSE(models->SpriteSheets().Current()->CommitData()->IsDisposed());

    // A sheet that the target didn't create has no frame buffer to bind, and null is refused with
    // the same error.
    EXPECT_THROW(target->BindSheet(std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(8, 8))), ArgumentError);
    EXPECT_THROW(target->BindSheet(nullptr), ArgumentError);
}

TEST_F(ModelGlDrawTargetTest, ADrawSetsTheShaderAndDrawsTheSectionsRange) {
    Veltor::Testing::MemoryFileSystem files;
    files.Set("tank.vxm", Bytes(TinyModel(2)));
    files.Set("tank.vxt", Bytes(TinyTransforms(2, 1)));
    VoxelModelLoader loader(files);
    // The loader adds the extensions itself: the names "tank" lead to tank.vxm and tank.vxt.
    const std::shared_ptr<const VoxelModel> tank = loader.GetModel("tank", "tank");
    const ModelRenderData& data = tank->RenderData(1);
    const ModelMatrix transform = MatrixTranslation(3, 4, 5);

    // No sheet is bound yet, so drawing is refused. This has to stay ahead of the BindSheet call
    // below.
    EXPECT_THROW(target->Draw(data, &loader.Vertices(), transform, {0, 0, 1, 0}, {}, {}, 3, 5), InvalidOperationError);
    // Width and height differ, so TargetSize would show it if they were swapped.
    const std::shared_ptr<Sheet> sheet = target->CreateSheet({64, 32});
    target->BindSheet(sheet);
    target->Draw(data, &loader.Vertices(), transform, {0, 0.6f, 0.8f, 0}, Float3Vector(0.25f, 0.5f, 0.75f),
                 Float3Vector(1, 1, 1), 3, 5);
    // Colours and palette row differ from the first draw (row 7 after 3), so the values read below
    // show that they are set again for each draw.
    target->Draw(data, &loader.Vertices(), transform, {0, 0.6f, 0.8f, 0}, ModelRenderer::ShadowAmbientColour,
                 ModelRenderer::ShadowDiffuseColour, 7, 5);
    // Nothing to draw: no vertices, an empty range.
    target->Draw(data, nullptr, transform, {0, 0, 1, 0}, {}, {}, 3, 5);
    target->Draw(ModelRenderData{}, &loader.Vertices(), transform, {0, 0, 1, 0}, {}, {}, 3, 5);

    // Five calls leave two draws: one call threw and two had nothing to draw.
    ASSERT_EQ(graphics.primitiveDraws.size(), 2u);
    for (const auto& draw : graphics.primitiveDraws) {
        EXPECT_EQ(draw.Kind, PrimitiveKind::Triangles);
        EXPECT_EQ(draw.First, data.VertexStart);
        EXPECT_EQ(draw.Count, data.VertexCount);
        // Both draws read the same vertex buffer and differ just in their shader values.
        EXPECT_EQ(draw.Buffer, graphics.primitiveDraws[0].Buffer);
    }
    EXPECT_EQ(graphics.boundTarget, BufferOf(sheet));
    EXPECT_EQ(graphics.blend, BlendKind::PremultipliedAlpha);
    ASSERT_EQ(graphics.shaderNames, (std::vector<std::string>{"model"}));

    const auto& values = graphics.primitiveDraws[1].Shader->values;
    EXPECT_EQ(values.at("Transform"), std::vector<float>(transform.begin(), transform.end()));
    EXPECT_EQ(values.at("TargetSize"), (std::vector<float>{64, 32}));
    const Int2Pair source = data.RenderSheet->Size();
    EXPECT_EQ(values.at("SourceSize"),
              (std::vector<float>{static_cast<float>(source.X), static_cast<float>(source.Y)}));
    // The light is given as four numbers, of which the first three reach the shader.
    EXPECT_EQ(values.at("Light"), (std::vector<float>{0, 0.6f, 0.8f}));
    EXPECT_EQ(values.at("AmbientColour"), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(values.at("DiffuseColour"), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(values.at("PaletteRow"), (std::vector<float>{7}));
    EXPECT_EQ(values.at("NormalsRow"), (std::vector<float>{5}));
    EXPECT_EQ(values.at("PaletteRows"), (std::vector<float>{8}));
    const auto& textures = graphics.primitiveDraws[1].Shader->textures;
    EXPECT_EQ(textures.at("Palette"), palette);
    // The model sheet has no texture of its own: one is made from its pixels.
    auto* sourceTexture = dynamic_cast<Veltor::Testing::RecordingTexture*>(textures.at("Texture0").get());
    ASSERT_NE(sourceTexture, nullptr);
    EXPECT_EQ(sourceTexture->bytes,
              std::vector<uint8_t>(data.RenderSheet->Data().begin(), data.RenderSheet->Data().end()));

    // The loader's vertices, nine floats each: place, the two pixel places
    // and the two channels.
    const std::vector<float>& uploaded = graphics.primitiveDraws[0].Buffer->floatContents;
    // The whole vertex list is uploaded, not just the section's part, which is why First can be
    // the section's own VertexStart.
    ASSERT_EQ(uploaded.size(), loader.Vertices().size() * 9);
    const ModelVertex& corner = loader.Vertices()[static_cast<std::size_t>(data.VertexStart) + 2];
    // Compares the section's third vertex. With a VertexStart of 6, say, it is vertex 8, whose
    // floats are 72 to 80.
    const auto at = (static_cast<std::size_t>(data.VertexStart) + 2) * 9;
    EXPECT_EQ((std::vector<float>(uploaded.begin() + static_cast<std::ptrdiff_t>(at),
                                  uploaded.begin() + static_cast<std::ptrdiff_t>(at + 9))),
              (std::vector<float>{corner.X, corner.Y, corner.Z, corner.U, corner.V, corner.NormalU, corner.NormalV,
                                  static_cast<float>(corner.ColourChannel), static_cast<float>(corner.NormalChannel)}));
    // The sheet stayed bound through both draws; Finish is what lets it go.
    target->Finish();
    EXPECT_EQ(graphics.boundTarget, nullptr);
}

} // namespace ModelGlDrawTargetTests
} // namespace Veltor::Tesk
