// The voxel model draws on a real GL context, run on its render thread,
// under the offscreen driver.

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelGlDrawTarget.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModelLoader.h"
#include "Veltor.Platforms.Default/Gl/GlDevice.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"
#include "../Gl/GlTestDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Platforms {
namespace ModelGlDrawTargetTests {

using Tesk::ModelGlDrawTarget;
using Tesk::ModelRenderData;
using Tesk::ModelRenderer;
using Tesk::ModelVertex;

constexpr int32_t TargetEdge = 64;

// One 8 x 8 slice whose every byte is index 1, the corners of its quad at
// z 0 with its pixel places; palette row 0 gives index 1 opaque red, row 1
// the normal (0, 0, 1).
struct SliceFixture {
    SliceFixture() {
        sheet->GetData();
        std::fill(sheet->Data().begin(), sheet->Data().end(), uint8_t{1});
        data.VertexStart = 0;
        data.VertexCount = 6;
        data.RenderSheet = sheet;
        for (const auto& [x, y] : {std::pair{0, 0}, {8, 0}, {8, 8}, {0, 0}, {8, 8}, {0, 8}}) {
            const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
            vertices.push_back({fx, fy, 0, fx, fy, fx, fy, 0, 0});
        }
        palette.assign(256 * 2 * 4, 0);
        const uint8_t red[4] = {0, 0, 255, 255}; // B, G, R, A
        std::copy(red, red + 4, palette.begin() + 4);
        const uint8_t normal[4] = {255, 128, 128, 255}; // B = z, G = y, R = x: (0, 0, 1)
        std::copy(normal, normal + 4, palette.begin() + (256 + 1) * 4);
    }

    std::shared_ptr<Sheet> sheet = std::make_shared<Sheet>(Sheet::IndexedKind, Int2Pair(8, 8));
    ModelRenderData data;
    std::vector<ModelVertex> vertices;
    std::vector<uint8_t> palette;
};

class ModelGlDrawTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        context = std::make_unique<RenderThreadContext>(std::make_unique<GlDevice>(deviceWindow), 16, 24);
        paletteTexture = context->CreateTexture();
        paletteTexture->SetData(fixture.palette, 256, 2);
        target = std::make_unique<ModelGlDrawTarget>(*context, paletteTexture, 2);
    }
    void TearDown() override {
        target.reset();
        paletteTexture->Dispose();
        context->Dispose();
        PlatformPaths::ResetForTesting();
    }

    // The GL error flag, read where the GL runs.
    unsigned GlError() {
        return context->Send([] {
            using GetError = unsigned (*)();
            auto getError = reinterpret_cast<GetError>(SDL_GL_GetProcAddress("glGetError"));
            return getError != nullptr ? getError() : 0xFFFFu;
        });
    }

    // The texel at column x of row y, counted as the sheet's sprites count
    // them (top first): B, G, R, A.
    static std::vector<uint8_t> Texel(const std::vector<uint8_t>& pixels, int x, int y) {
        const auto at = static_cast<std::size_t>((y * TargetEdge + x) * 4);
        return {pixels.begin() + static_cast<std::ptrdiff_t>(at), pixels.begin() + static_cast<std::ptrdiff_t>(at + 4)};
    }

    Testing::GlTestWindow window{Testing::GlTestProfile::Es3};
    Testing::TestDeviceWindow deviceWindow{window.Handle()};
    std::unique_ptr<RenderThreadContext> context;
    SliceFixture fixture;
    std::shared_ptr<TextureApi> paletteTexture;
    std::unique_ptr<ModelGlDrawTarget> target;
};

TEST_F(ModelGlDrawTargetTest, ASliceDrawsLitIntoItsSheetWhereTheSpriteReadsIt) {
    const std::shared_ptr<Sheet> sheet = target->CreateSheet({TargetEdge, TargetEdge});
    ASSERT_TRUE(sheet->HasTexture());
    target->BindSheet(sheet);
    // The slice at x 10 to 18 and y 40 to 48 counted up from the bottom
    // edge, so rows 16 to 24 from the top; the shadow form of the same
    // draw, black, 30 pixels to the right.
    target->Draw(fixture.data, &fixture.vertices, Tesk::MatrixTranslation(10, 40, 0), {0, 0, 1, 0},
                 Float3Vector(0.2f, 0.2f, 0.2f), Float3Vector(0.8f, 0.8f, 0.8f), 0, 1);
    target->Draw(fixture.data, &fixture.vertices, Tesk::MatrixTranslation(40, 40, 0), {0, 0, 1, 0},
                 ModelRenderer::ShadowAmbientColour, ModelRenderer::ShadowDiffuseColour, 0, 1);
    target->Finish();
    EXPECT_EQ(GlError(), 0u);

    const std::vector<uint8_t> pixels = sheet->CommitData()->GetData();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(TargetEdge * TargetEdge * 4));
    const std::vector<uint8_t> lit = Texel(pixels, 14, 20);
    EXPECT_LE(lit[0], 2);
    EXPECT_LE(lit[1], 2);
    EXPECT_GE(lit[2], 250);
    EXPECT_EQ(lit[3], 255);
    EXPECT_EQ(Texel(pixels, 44, 20), (std::vector<uint8_t>{0, 0, 0, 255}));
    // Outside the slices the sheet stays clear, and so does the mirror
    // place of the slice.
    EXPECT_EQ(Texel(pixels, 14, 44), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Texel(pixels, 30, 20), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(ModelGlDrawTargetTest, EmptySpaceAndEmptyRangesDrawNothing) {
    // A sheet index 0 throughout draws nothing; nothing to draw is no error.
    std::fill(fixture.sheet->Data().begin(), fixture.sheet->Data().end(), uint8_t{0});
    const std::shared_ptr<Sheet> sheet = target->CreateSheet({TargetEdge, TargetEdge});
    target->BindSheet(sheet);
    target->Draw(fixture.data, &fixture.vertices, Tesk::MatrixTranslation(10, 40, 0), {0, 0, 1, 0},
                 Float3Vector(1, 1, 1), Float3Vector(0, 0, 0), 0, 1);
    target->Draw(ModelRenderData{}, &fixture.vertices, Tesk::MatrixIdentity(), {0, 0, 1, 0}, Float3Vector(1, 1, 1),
                 Float3Vector(0, 0, 0), 0, 1);
    target->Finish();
    EXPECT_EQ(GlError(), 0u);
    const std::vector<uint8_t> pixels = sheet->CommitData()->GetData();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t b) { return b == 0; }));
}

} // namespace ModelGlDrawTargetTests
} // namespace Veltor::Platforms
