// The full-screen shader passes on the recording platform: the quad they
// build once, what a draw binds, sets and draws, and their disposal.

#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenFlashEffect.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenFlashEffectConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenShaderPass.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffect.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffectConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransition.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransitionConfig.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Support/Errors.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "../../Helpers/RulesWorld.h"
#include "../../Movement/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace ScreenShaderPassTests {

using Veltor::Testing::RecordingShader;
using Veltor::Testing::RecordingTexture;
using Veltor::Testing::RecordingVertexBuffer;

// Draws with the copying shader and counts its preparations.
class CountingPass final : public ScreenShaderPass {
public:
    // The second argument comes back from Layer(), which the first test expects to be 1.
    CountingPass() : ScreenShaderPass("copy", 1) {}
    bool IsActive() const override { return active; }
    // The counter goes up before it is written, so the first draw leaves 1 under "Prepared" and
    // the stored value tells which preparation the shader saw last.
    void PrepareShader(ShaderApi& shader) override { shader.SetValue("Prepared", static_cast<float>(++prepared)); }
    bool active = true;
    int prepared = 0;
};

// A pass takes its shader and quad from the current renderer when it is made, so SetUp has to make
// the renderer before a test body constructs a pass.
class ScreenShaderPassTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        renderer = &MakeRenderer();
        // A draw binds the captured world texture, so the world buffer gets its size and a world
        // frame is begun before any test draws.
        renderer->ResizeWorldBuffer(Int2Pair(64, 32));
        renderer->BeginWorld(Int2Pair(0, 0), Int2Pair(64, 32));
    }
    QuadBatchRenderer* renderer = nullptr;
};

TEST_F(ScreenShaderPassTest, BuildsItsQuadOnceAndDrawsItAsTwoTrianglesOverTheWorldView) {
    CountingPass pass;
    ASSERT_NE(pass.Shader(), nullptr);
    EXPECT_EQ(Graphics().shaderNames.back(), "screenpass");
    auto& quad = dynamic_cast<RecordingVertexBuffer&>(*pass.Quad());
    EXPECT_EQ(quad.Length(), 6);
    // Two floats make a vertex, so 6 vertices take 12 floats: the triangles (-1, -1), (1, -1), (1,
    // 1) and (1, 1), (-1, 1), (-1, -1). They share a diagonal and together cover -1 to 1 on both
    // axes.
    EXPECT_EQ(quad.floatContents, (std::vector<float>{-1, -1, 1, -1, 1, 1, 1, 1, -1, 1, -1, -1}));
    EXPECT_EQ(pass.Layer(), 1);
    EXPECT_TRUE(pass.Enabled());
    pass.active = false;
    EXPECT_FALSE(pass.Enabled()) << "the pass's own answer";

    // The pass is inactive by now and still draws: Draw does not ask Enabled(), so whoever runs
    // the passes has to.
    pass.Draw();
    auto& shader = dynamic_cast<RecordingShader&>(*pass.Shader());
    ASSERT_EQ(Graphics().primitiveDraws.size(), 1u);
    const auto& draw = Graphics().primitiveDraws[0];
    EXPECT_EQ(draw.Kind, PrimitiveKind::Triangles);
    EXPECT_EQ(draw.First, 0);
    EXPECT_EQ(draw.Count, 6);
    EXPECT_EQ(draw.Buffer, &quad);
    EXPECT_EQ(draw.Shader, &shader) << "prepared before the draw";
    EXPECT_EQ(shader.values.at("Prepared"), std::vector<float>{1});
    EXPECT_EQ(shader.textures.at(std::string(ScreenShaderPass::TextureParameter)), renderer->CaptureWorldTexture());

    // Later draws reuse everything: no upload, no allocation.
    auto& world = dynamic_cast<RecordingTexture&>(*renderer->CaptureWorldTexture());
    // The recorders append an entry per draw. Room is reserved beforehand so that their own growth
    // is not counted as an allocation of the pass.
    world.copies.reserve(16);
    Graphics().primitiveDraws.reserve(16);
    EXPECT_EQ(Testing::BytesAllocatedDuring([&] { pass.Draw(); }), 0);
    EXPECT_EQ(Graphics().primitiveDraws.size(), 2u);
    EXPECT_EQ(pass.prepared, 2);
    EXPECT_EQ(shader.prepares, 2);
}

TEST_F(ScreenShaderPassTest, DisposingReleasesTheQuadButKeepsTheShader) {
    CountingPass pass;
    // Taken before the disposal and read after it, so the recording buffer has to outlive its own
    // release.
    auto& quad = dynamic_cast<RecordingVertexBuffer&>(*pass.Quad());
    Testing::RulesWorld w;
    w.Start();
    pass.Disposing(*w.World().WorldEntity());
    EXPECT_TRUE(quad.disposed);
    EXPECT_TRUE(pass.Disposed());
    EXPECT_NE(pass.Shader(), nullptr);
    // A second disposal, after the one through Disposing, has to pass without an error.
    EXPECT_NO_THROW(pass.Dispose());
    EXPECT_THROW(pass.Draw(), ObjectDisposedError);
}

TEST_F(ScreenShaderPassTest, TheScreenEffectsArePostPassesOfTheirStagesWithShadersOfTheirOwn) {
    auto flash = std::make_shared<ScreenFlashEffectConfig>();
    auto tint = std::make_shared<ScreenTintEffectConfig>();
    auto transition = std::make_shared<ShaderValueTransitionConfig>();
    Testing::RulesWorld w;
    w.worldRuleConfigs = {flash, tint, transition};
    w.Start();
    std::vector<std::pair<int32_t, std::string>> passes;
    for (PostPass& pass : w.World().WorldEntity()->All<PostPass>())
        passes.emplace_back(pass.Layer(), dynamic_cast<ScreenShaderPass&>(pass).ShaderName());
    // The passes come in the order of the rule configs, not of their layers: 1, 2, 0. Code that
    // needs them by layer has to sort them.
    EXPECT_EQ(passes, (std::vector<std::pair<int32_t, std::string>>{{1, "flash"}, {2, "tint"}, {0, "transition"}}));
    for (ScreenShaderPass& pass : w.World().WorldEntity()->All<ScreenShaderPass>()) {
        EXPECT_NE(pass.Shader(), nullptr) << pass.ShaderName();
        EXPECT_NO_THROW(pass.Draw()) << pass.ShaderName();
    }
    EXPECT_EQ(Graphics().primitiveDraws.size(), 3u);
}

TEST(ScreenShaderPass, APassMadeWithoutARendererCannotDraw) {
    // A plain TEST without the fixture. A renderer still current from elsewhere would give the
    // pass a shader and a quad, and the checks below would test something else.
    ASSERT_EQ(QuadBatchRenderer::Current(), nullptr);
    CountingPass pass;
    EXPECT_EQ(pass.Shader(), nullptr);
    EXPECT_EQ(pass.Quad(), nullptr);
    // Having had no renderer is a different error from drawing after disposal, which throws
    // ObjectDisposedError.
    EXPECT_THROW(pass.Draw(), InvalidOperationError);
    EXPECT_NO_THROW(pass.Dispose());
}

} // namespace ScreenShaderPassTests
} // namespace Veltor::Common
