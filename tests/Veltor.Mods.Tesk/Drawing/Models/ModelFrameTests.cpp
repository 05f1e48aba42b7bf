#include "Veltor.Mods.Tesk/Drawing/Models/ModelGlDrawTarget.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"

#include "ModelFrameWorld.h"
#include "RecordingModelRenderer.h"
#include "TestSupport/Graphics/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Veltor::Tesk {
namespace ModelFrameTests {

using Veltor::Testing::RecordedDraw;
using Veltor::Testing::RecordingFrameBuffer;

struct ModelFrameTest : Testing::ModelFrameWorld {};

// Where a texture is read by the draws of the batch renderer, and the first
// such draw.
std::vector<RecordedDraw>::const_iterator FirstDrawReading(const std::vector<RecordedDraw>& draws,
                                                           const std::shared_ptr<TextureApi>& texture) {
    return std::find_if(draws.begin(), draws.end(), [&](const RecordedDraw& draw) {
        return std::any_of(draw.Textures.begin(), draw.Textures.end(),
                           [&](const auto& sampler) { return sampler.second == texture; });
    });
}

TEST_F(ModelFrameTest, TheModelsAreDrawnIntoTheirSheetOnceAFrameBeforeTheWorldPassDrawsThem) {
    ShowTank();
    ASSERT_NE(dynamic_cast<ModelGlDrawTarget*>(Models().DrawTarget().get()), nullptr);
    Veltor::Testing::RecordingGraphics& gl = Graphics();
    RecordingFrameBuffer* lastSheet = nullptr;
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        gl.bindOrder.clear();
        gl.primitiveDraws.clear();
        gl.draws.clear();
        Frame();
        EXPECT_TRUE(Models().QueuedJobs().empty());

        // Every model draw lands on one sheet, bound once and let go at once.
        ASSERT_FALSE(gl.primitiveDraws.empty());
        RecordingFrameBuffer* sheet = gl.primitiveDraws.front().Target;
        ASSERT_NE(sheet, nullptr);
        for (const auto& draw : gl.primitiveDraws) EXPECT_EQ(draw.Target, sheet);
        EXPECT_EQ(std::count(gl.bindOrder.begin(), gl.bindOrder.end(), sheet), 1);
        const auto bound = std::find(gl.bindOrder.begin(), gl.bindOrder.end(), sheet);
        ASSERT_NE(bound + 1, gl.bindOrder.end());
        EXPECT_EQ(*(bound + 1), nullptr);
        // Each frame draws on a sheet of its own.
        EXPECT_NE(sheet, lastSheet);
        lastSheet = sheet;

        // The world pass, bound after the sheet was let go, draws the
        // terrain and then the sprites read from the sheet.
        const auto terrain = FirstDrawReading(gl.draws, Terrain().sprite->GetSheet()->CommitData());
        const auto model = FirstDrawReading(gl.draws, sheet->texture);
        ASSERT_NE(terrain, gl.draws.end());
        ASSERT_NE(model, gl.draws.end());
        EXPECT_LT(terrain, model);
        RecordingFrameBuffer* world = model->Target;
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(terrain->Target, world);
        EXPECT_NE(world, sheet);
        const auto worldBound = std::find(gl.bindOrder.begin(), gl.bindOrder.end(), world);
        EXPECT_LT(bound, worldBound);
        EXPECT_EQ(std::count(gl.bindOrder.begin(), gl.bindOrder.end(), world), 1);
    }
}

TEST_F(ModelFrameTest, AGivenDrawTargetIsKeptWhenTheWorldIsShown) {
    auto own = std::make_shared<Testing::RecordingDrawTarget>();
    AddModel("hull", 1, 1);
    ShowModels({std::make_shared<ModelRendererConfig>()});
    Models().SetDrawTarget(own);
    renderer->LoadComplete();
    EXPECT_EQ(Models().DrawTarget(), own);
}

} // namespace ModelFrameTests
} // namespace Veltor::Tesk
