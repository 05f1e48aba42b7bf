/*
 * Checks how the model renderer turns placed model parts into sprites on sheets and into draws.
 * Render works out the sprites and queues a job, and Flush runs the queued jobs against a target
 * that records what it is told to draw; the start and the end of a frame run them as well. The
 * fixture sets the renderer on top of a shown palette world, and the tests compare the queue, the
 * returned proxy and the recorded draws. A test therefore has to flush, or pass a frame boundary,
 * before it looks at the draws.
 */
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderJob.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteWorld.h"
#include "RecordingModelRenderer.h"
#include "TinyVoxelModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace ModelRendererTests {

using namespace Testing;

struct ModelRendererTest : Common::Testing::PaletteWorld {
    // The world comes first because Render takes its palettes from the bank. The target is handed
    // over last, since without one the jobs would run and leave nothing to check.
    void SetUp() override {
        PaletteWorld::SetUp();
        Show({});
        config.SheetSize = 256;
        models = std::make_unique<ModelRenderer>(config);
        models->SetDrawTarget(target);
    }
    // Takes things down in the reverse order of SetUp, so the renderer is gone before the world
    // beneath it.
    void TearDown() override {
        models.reset();
        PaletteWorld::TearDown();
    }

    // Queues one placement with no rotations, ambient 0.5 and diffuse 1. The three palettes get
    // different rows (3 for colour, 5 for normals, 7 for shadow), so a recorded draw shows by its
    // row which palette it used. The parts are moved into shared storage because a job asks their
    // getters again in Flush, after this call has returned.
    std::shared_ptr<const ModelRenderProxy> Render(std::vector<ModelPart> parts, float scale = 1.0f) {
        PaletteBank& palettes = bank->Bank();
        return models->Render(view, std::make_shared<const std::vector<ModelPart>>(std::move(parts)), IntRotation::Zero,
                              IntRotation::Zero, IntRotation::Zero, Float3Vector(0.5f, 0.5f, 0.5f),
                              Float3Vector(1, 1, 1), scale, PaletteReference("colour", 3, nullptr, palettes),
                              PaletteReference("normals", 5, nullptr, palettes),
                              PaletteReference("shadow", 7, nullptr, palettes));
    }
    // The fourth component is 1, so the translation of the matrix counts; with 0 only its rotation
    // and scale would.
    static ModelVector At(const ModelMatrix& m, float x, float y, float z) {
        return MatrixTransformVector(m, {x, y, z, 1});
    }

    ModelRendererConfig config;
    std::unique_ptr<ModelRenderer> models;
    // Made anew for each test, so the binds and draws start from zero. It is shared with the
    // renderer, and stays readable here after the renderer is replaced or its target is taken
    // away.
    std::shared_ptr<RecordingDrawTarget> target = std::make_shared<RecordingDrawTarget>();
    FixedDrawView view;
    std::shared_ptr<const VoxelModel> twoSections =
        std::make_shared<VoxelModel>("two", TinyModel(2), TinyTransforms(2, 1));
};

TEST_F(ModelRendererTest, JobsWaitInTheQueueUntilTheFlush) {
    // The offset of 64 world units is two pixels at the view's 32 units per pixel. The last
    // argument asks for a shadow.
    const ModelPart part(
        twoSections, [] { return Int3Offset(64, 0, 0); }, {}, {}, {}, true);
    const auto proxy = Render({part}, 2.0f);
    ASSERT_EQ(models->QueuedJobs().size(), 1u);
    EXPECT_TRUE(target->draws.empty());
    models->Flush();
    EXPECT_TRUE(models->QueuedJobs().empty());
    // Two sections, each drawn once in colour and once as a shadow, make four draws. One bind is
    // enough for them because both sprites lie on the same sheet.
    ASSERT_EQ(target->draws.size(), 4u);
    EXPECT_EQ(target->binds, 1);
    EXPECT_EQ(target->bound, proxy->Sprite->GetSheet());

    // The part sits two pixels right of the origin, its sections (one voxel
    // apart) scaled by 2: x reaches from 2 to 8, y from 0 to 4, so the
    // sprite is 16 by 8 around the origin.
    ASSERT_TRUE(proxy->Sprite.has_value());
    // Section 0 covers voxels 0 to 2 along x and section 1 covers 1 to 3. Doubled that is 0 to 6,
    // and the offset of 2 makes it 2 to 8. The sprite is kept symmetric about the origin, so its
    // width is twice the farthest reach, 2 * 8 = 16, and its height 2 * 4 = 8.
    const IntRect sprite = proxy->Sprite->Bounds();
    EXPECT_EQ(sprite.Width, 16);
    EXPECT_EQ(sprite.Height, 8);
    // Half the sprite's size back from the origin, which puts the origin at the sprite's centre.
    EXPECT_EQ(proxy->SpriteOffset, Float3Vector(-8, -4, 0));
    // Section 1's origin lands at x = 2 + 2 right of the sprite's centre;
    // a voxel further down the pixel plane is two pixels lower, y counting
    // up from the sheet's bottom edge.
    const float centreX = static_cast<float>(sprite.X) + 8;
    const float centreY = static_cast<float>(proxy->Sprite->GetSheet()->Size().Y - sprite.Y) - 4;
    // The draws alternate between colour and shadow, so index 2 is the colour draw of section 1
    // and index 1 is the shadow of section 0.
    const ModelMatrix& section1 = target->draws[2].Transform;
    EXPECT_FLOAT_EQ(At(section1, 0, 0, 0)[0], centreX + 4);
    EXPECT_FLOAT_EQ(At(section1, 0, 0, 0)[1], centreY);
    EXPECT_FLOAT_EQ(At(section1, 0, 1, 0)[1], centreY - 2);
    EXPECT_TRUE(proxy->ShadowSprite.has_value());
    EXPECT_EQ(models->QueuedJobs().size(), 0u);
}

TEST_F(ModelRendererTest, ShadowsAreOnlyForTheirPartsAndTheFrameEndFlushes) {
    const ModelPart noShadow(twoSections, {}, {}, {}, {}, false);
    // A placement without parts still gets a proxy, but one with neither sprite.
    const auto empty = Render({});
    EXPECT_FALSE(empty->Sprite.has_value());
    EXPECT_FALSE(empty->ShadowSprite.has_value());
    const auto unshadowed = Render({noShadow});
    EXPECT_TRUE(unshadowed->Sprite.has_value());
    EXPECT_FALSE(unshadowed->ShadowSprite.has_value());
    models->FrameEnded();
    // Two jobs were queued, and the one without parts binds its sheet too. Only the two sections
    // of the other job are drawn.
    EXPECT_EQ(target->binds, 2);
    EXPECT_EQ(target->draws.size(), 2u);
    // Without a draw target the jobs run and their draws are let go.
    models->SetDrawTarget(nullptr);
    Render({noShadow});
    models->Flush();
    EXPECT_TRUE(models->QueuedJobs().empty());
    EXPECT_EQ(target->draws.size(), 2u);
}

TEST_F(ModelRendererTest, EachFrameStartsOnFreshSpriteSheets) {
    const ModelPart part(twoSections, {}, {}, {}, {}, false);
    Render({part});
    const auto sheet = models->SpriteSheets().Current();
    models->FrameStarted();
    // The job left over from before is run by FrameStarted itself, so its draws are not lost when
    // the sheets are renewed.
    EXPECT_EQ(target->draws.size(), 2u);
    EXPECT_NE(models->SpriteSheets().Current(), sheet);
    EXPECT_EQ(models->SpriteSheets().Cursor(), Int2Pair(0, 0));
}

TEST_F(ModelRendererTest, APlacementsSpritesShareTheSheetItsJobBinds) {
    // SetUp has already built a renderer with sheets of 256, so a second one is built for the
    // small size. At 64 the eight placements cannot share one sheet, and the loop crosses from one
    // sheet to the next more than once.
    config.SheetSize = 64;
    models = std::make_unique<ModelRenderer>(config);
    models->SetDrawTarget(target);
    const ModelPart part(
        twoSections, [] { return Int3Offset(64, 0, 0); }, {}, {}, {}, true);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const auto proxy = Render({part}, 2.0f);
        ASSERT_TRUE(proxy->Sprite && proxy->ShadowSprite);
        // A job binds a single sheet for both of its sprites. If the colour sprite took the last
        // room on a sheet and the shadow went to the next one, one of the two would be drawn to
        // the wrong place.
        EXPECT_EQ(proxy->Sprite->GetSheet(), proxy->ShadowSprite->GetSheet());
        EXPECT_EQ(models->QueuedJobs().back().TargetSheet, proxy->Sprite->GetSheet());
    }
    EXPECT_GT(models->SpriteSheets().Sheets().size(), 2u);
}

TEST_F(ModelRendererTest, LightVectorsAreUnitLengthInTheSectionFrame) {
    // A uniform scale of 2 must not change the length of the light vector.
    const ModelVector light = models->TransformLightVectors(MatrixScale(2, 2, 2));
    EXPECT_EQ(light, (ModelVector{0, 0, 1, 0}));
    const ModelVector turned =
        models->TransformLightVectors(MatrixFromRotation(IntRotation::FromFacing(64).AsMatrix()));
    EXPECT_NEAR(turned[0] * turned[0] + turned[1] * turned[1] + turned[2] * turned[2], 1.0f, 1e-5f);
    // A scale of zero along one axis cannot be inverted. The result is then a zero vector instead
    // of a division by zero.
    EXPECT_EQ(models->TransformLightVectors(MatrixScale(1, 1, 0)), (ModelVector{0, 0, 0, 0}));
}

// A part whose getters count their calls.
struct CountedPart {
    int offsets = 0, rotations = 0, frames = 0, disabledTests = 0;
    // The getters capture this, so the object must stay where it is and outlive the queued job.
    // Each getter counts first and then returns a neutral value, which leaves the part unmoved,
    // unturned, enabled and on frame 0.
    ModelPart Make(std::shared_ptr<const VoxelModel> model, bool shadow) {
        return ModelPart(
            std::move(model), [this] { return ++offsets, Int3Offset::Zero; },
            [this] { return ++rotations, IntRotation::Zero; }, [this] { return ++disabledTests, false; },
            [this] { return ++frames, 0u; }, shadow);
    }
};

TEST_F(ModelRendererTest, AJobAsksEachPartOnceAndDrawsEverySectionInOrder) {
    struct Case {
        const char* name;
        int32_t sections;
        bool shadow;
        std::vector<bool> shadowDraws; // per draw: drawn with the shadow palette
    };
    // With a shadow each section gives its colour draw and then its shadow draw before the next
    // section starts, so two sections give four. A model without sections draws nothing even when
    // its part casts a shadow.
    const std::vector<Case> cases = {
        {"no shadow", 2, false, {false, false}},
        {"shadow", 2, true, {false, true, false, true}},
        {"no sections", 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is shared by the cases, so the draws of the one before have to go.
        target->draws.clear();
        const auto model = std::make_shared<VoxelModel>("m", TinyModel(c.sections), TinyTransforms(c.sections, 1));
        CountedPart counted;
        Render({counted.Make(model, c.shadow)});
        // Sets the counters back after Render, so that what follows counts the calls of Flush
        // alone. The address stays the same, and the getters go on counting into this object.
        counted = {};
        models->Flush();
        EXPECT_EQ(counted.offsets, 1);
        EXPECT_EQ(counted.rotations, 1);
        EXPECT_EQ(counted.frames, 1);
        // Flush does not ask again whether the part is disabled.
        EXPECT_EQ(counted.disabledTests, 0);
        ASSERT_EQ(target->draws.size(), c.shadowDraws.size());
        for (std::size_t i = 0; i < c.shadowDraws.size(); ++i) {
            const RecordedModelDraw& draw = target->draws[i];
            // A shadow draw is never the first of its case, so looking back at index i - 1 is
            // within range.
            if (c.shadowDraws[i]) {
                EXPECT_EQ(draw.Ambient, ModelRenderer::ShadowAmbientColour);
                EXPECT_EQ(draw.Diffuse, Float3Vector(0, 0, 0));
                EXPECT_EQ(draw.PaletteRow, 7.0f);
                // The colour draw of the section went first, with the same light.
                EXPECT_EQ(draw.Light, target->draws[i - 1].Light);
                EXPECT_EQ(draw.Data.VertexStart, target->draws[i - 1].Data.VertexStart);
                // Same vertices and light, but another transform, because the shadow goes to a
                // sprite of its own.
                EXPECT_NE(draw.Transform, target->draws[i - 1].Transform);
            } else {
                EXPECT_EQ(draw.Ambient, Float3Vector(0.5f, 0.5f, 0.5f));
                EXPECT_EQ(draw.Diffuse, Float3Vector(1, 1, 1));
                EXPECT_EQ(draw.PaletteRow, 3.0f);
            }
            EXPECT_EQ(draw.NormalsRow, 5.0f);
        }
    }
}

TEST_F(ModelRendererTest, ASingularSectionStopsTheRunThere) {
    VoxelTransformsFile transforms = TinyTransforms(2, 1);
    // Flattening the y axis leaves section 1 with a matrix that has no inverse, while section 0
    // stays sound.
    transforms.Matrices[1] = MatrixScale(1, 0, 1);
    const auto broken = std::make_shared<VoxelModel>("broken", TinyModel(2), transforms);
    const ModelPart first(twoSections, {}, {}, {}, {}, false), second(broken, {}, {}, {}, {}, true),
        third(twoSections, {}, {}, {}, {}, false);
    Render({first, second, third});
    // Stays empty if Flush does not throw, and the search for the section number below then fails
    // the test.
    std::string message;
    try {
        models->Flush();
    } catch (const InvalidDataError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find(" 1 "), std::string::npos) << message;
    EXPECT_EQ(message.size(), 70u) << message;
    // The first part's two sections and the broken part's first section,
    // with its shadow, stay drawn; the queue is empty.
    EXPECT_EQ(target->draws.size(), 4u);
    // The queue is emptied on failure too, so the third part is dropped and not tried again by the
    // next flush.
    EXPECT_TRUE(models->QueuedJobs().empty());
}

} // namespace ModelRendererTests
} // namespace Veltor::Tesk
