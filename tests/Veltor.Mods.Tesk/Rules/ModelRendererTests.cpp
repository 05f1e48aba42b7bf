/*
 * Checks how voxel model parts become queued render jobs and sprites on a sheet, without drawing
 * anything. The fixture's Render returns a proxy at once, while the job stays in the renderer's
 * queue until a flush or a frame boundary hands it to the recording runner. Tests therefore read
 * the proxy straight away and the runner's jobs only after that hand-over.
 */
#include "Veltor.Game/Graphics/SheetBuilder.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Mods.Tesk/Rules/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Rules/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Rules/VoxelModel.h"

#include "RecordingModelRenderer.h"
#include "TinyVoxelModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Tesk {
namespace ModelRendererTests {

using namespace Testing;

struct ModelRendererTest : ::testing::Test {
    // The body runs after the default member initialisers, so runner already exists here although
    // it is declared after renderer. The sheet size is set before the renderer is built from the
    // configuration.
    ModelRendererTest() {
        config.SheetSize = 256;
        renderer = std::make_unique<ModelRenderer>(config);
        renderer->SetJobRunner(runner);
    }

    std::shared_ptr<const ModelRenderProxy> Render(std::vector<ModelRenderInput> parts, float scale = 1.0f) {
        return renderer->Render(view, parts, IntRotation::Zero, IntRotation::Zero, IntRotation::Zero,
                                Float3Vector(0.5f, 0.5f, 0.5f), Float3Vector(1, 1, 1), scale, std::nullopt,
                                std::nullopt, std::nullopt);
    }

    ModelRendererConfig config;
    std::unique_ptr<ModelRenderer> renderer;
    std::shared_ptr<RecordingJobRunner> runner = std::make_shared<RecordingJobRunner>();
    FixedDrawView view;
    std::shared_ptr<const VoxelModel> twoSections =
        std::make_shared<VoxelModel>("two", TinyModel(2), TinyTransforms(2, 1));
};

TEST_F(ModelRendererTest, JobsWaitInTheQueueUntilTheFlush) {
    // The offset of 64 world units is 64 / 32 = 2 pixels in the fixed view. The last two flags say
    // whether the part is drawn and whether it casts a shadow.
    ModelRenderInput part{twoSections, Int3Offset(64, 0, 0), IntRotation::Zero, 0, true, true};
    const auto proxy = Render({part}, 2.0f);
    ASSERT_EQ(renderer->QueuedJobs().size(), 1u);
    EXPECT_TRUE(runner->jobs.empty());
    renderer->Flush();
    ASSERT_EQ(runner->jobs.size(), 1u);
    EXPECT_TRUE(renderer->QueuedJobs().empty());

    const ModelRenderJob& job = runner->jobs.front();
    ASSERT_EQ(job.Draws.size(), 2u);
    EXPECT_EQ(job.Draws[1].Section, 1);
    EXPECT_EQ(job.AmbientColour.X, 0.5f);
    // Section 1 is moved by one voxel, then everything scaled by 2 and moved
    // by the part's offset (two pixels): its origin lands at x = 2 + 2 = 4,
    // taken from the sprite's left edge (the section-0 origin, at x = 2).
    ASSERT_TRUE(proxy->Sprite.has_value());
    EXPECT_EQ(proxy->SpriteOffset.X, 2.0f);
    // The fourth component of 1 makes the matrix's translation apply to the point, so the result
    // is where the section's origin lands.
    const ModelVector origin = MatrixTransformVector(job.Draws[1].Transform, {0, 0, 0, 1});
    EXPECT_FLOAT_EQ(origin[0], 2.0f);
    // The sections overlap by a voxel: three voxels at scale 2, plus the
    // pixel that holds the far edge.
    EXPECT_EQ(proxy->Sprite->Bounds().Width, 7);
    EXPECT_TRUE(proxy->ShadowSprite.has_value());
    // The job must draw into the very area that the proxy will later show.
    EXPECT_EQ(job.ColourSprite->Bounds(), proxy->Sprite->Bounds());
}

TEST_F(ModelRendererTest, HiddenPartsDrawNothingAndShadowsAreOnlyForTheirParts) {
    ModelRenderInput hidden{twoSections, {}, IntRotation::Zero, 0, false, true};
    ModelRenderInput noShadow{twoSections, {}, IntRotation::Zero, 0, true, false};
    const auto none = Render({hidden});
    EXPECT_FALSE(none->Sprite.has_value());
    EXPECT_FALSE(none->ShadowSprite.has_value());
    const auto unshadowed = Render({noShadow});
    EXPECT_TRUE(unshadowed->Sprite.has_value());
    EXPECT_FALSE(unshadowed->ShadowSprite.has_value());
    // The frame's end flushes as well; without a runner the jobs are let go.
    renderer->FrameEnded();
    // Two jobs for two Render calls: the one with only a hidden part queues a job as well, even
    // though its proxy has no sprites.
    EXPECT_EQ(runner->jobs.size(), 2u);
    renderer->SetJobRunner(nullptr);
    Render({noShadow});
    renderer->Flush();
    EXPECT_TRUE(renderer->QueuedJobs().empty());
}

TEST_F(ModelRendererTest, EachFrameStartsOnFreshSpriteSheets) {
    ModelRenderInput part{twoSections, {}, IntRotation::Zero, 0, true, false};
    Render({part});
    const auto sheet = renderer->SpriteSheets().Current();
    renderer->FrameStarted();
    // The job was still queued when the frame started. It must reach the runner and not be lost
    // when the sheets are replaced.
    EXPECT_EQ(runner->jobs.size(), 1u);
    EXPECT_NE(renderer->SpriteSheets().Current(), sheet);
    EXPECT_EQ(renderer->SpriteSheets().Cursor(), Int2Pair(0, 0));
}

TEST_F(ModelRendererTest, LightVectorsAreUnitLengthInTheSectionFrame) {
    Render({});
    // The scale of 2 would change the vector's length if the result were not normalised again.
    const ModelVector light = renderer->TransformLightVectors(MatrixScale(2, 2, 2));
    EXPECT_NEAR(light[0] * light[0] + light[1] * light[1] + light[2] * light[2], 1.0f, 1e-5f);
    // A scale of 0 on one axis has no inverse, so the expected answer is a zero vector and not a
    // division by zero.
    EXPECT_EQ(renderer->TransformLightVectors(MatrixScale(0, 1, 1)), (ModelVector{0, 0, 0, 0}));
}

} // namespace ModelRendererTests
} // namespace Veltor::Tesk
