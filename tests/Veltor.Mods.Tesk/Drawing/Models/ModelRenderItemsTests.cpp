/*
 * Follows a model from its parts to the quads on screen. A ModelPart reads its state through
 * getters, a ModelRenderable or ModelPreview gathers parts with place, light and palettes, and
 * PrepareRender queues a job with the renderer and returns a closure holding the proxy. Flush then
 * draws the models into their sheets, and the closure's Render puts the finished sprites into the
 * batch. Section draws go to a recording target and batch quads to the recording graphics, so the
 * two stages can be counted apart.
 */
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Shaders/SpriteVertex.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPreview.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderItem.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderPassClosure.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderable.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteWorld.h"
#include "RecordingModelRenderer.h"
#include "TinyVoxelModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Tesk {
namespace ModelRenderItemsTests {

using namespace Testing;

// Makes a new model at each call, so two calls give different model objects.
std::shared_ptr<const VoxelModel> TwoSections() {
    return std::make_shared<VoxelModel>("two", TinyModel(2), TinyTransforms(2, 4));
}

// Equality goes by an identity that is given at construction and passed on by copying. The part
// "alike" has the same model and the same empty getters, yet it isn't equal.
TEST(ModelPartTest, CopiesShareTheIdentityAndMissingGettersHaveDefaults) {
    const ModelPart bare(TwoSections(), {}, {}, {}, {}, false);
    const ModelPart copy = bare;
    const ModelPart alike(bare.Model(), {}, {}, {}, {}, false);
    EXPECT_EQ(copy, bare);
    EXPECT_FALSE(alike == bare);
    EXPECT_TRUE(bare.IsVisible());
    EXPECT_EQ(bare.Offset(), Int3Offset::Zero);
    EXPECT_EQ(bare.Rotation(), IntRotation::Zero);
    EXPECT_EQ(bare.Frame(), 0u);

    bool disabled = true;
    // The third getter tells whether the part is disabled, so true hides it. It is asked at each
    // IsVisible call, which is why changing the captured variable shows at once.
    const ModelPart full(
        bare.Model(), [] { return Int3Offset(64, 0, 0); }, [] { return IntRotation::FromFacing(64); },
        [&disabled] { return disabled; }, [] { return 3u; }, true);
    EXPECT_FALSE(full.IsVisible());
    disabled = false;
    EXPECT_TRUE(full.IsVisible());
    EXPECT_EQ(full.Frame(), 3u);
    // Centred on the offset position (pixel (12, 10)), as wide as
    // the 2 x 2 x 2 diagonal (3.46) at scale 2, rounded up.
    FixedDrawView view;
    // The offset moves the part to (384, 320), and at 32 units a pixel that is (12, 10). The size
    // is 3.46 * 2 = 6.93, rounded up to 7, and half of it, cut to 3, gives the corner 12 - 3 = 9
    // and 10 - 3 = 7. The diagonal is the longest extent, so the rotation makes no difference.
    EXPECT_EQ(full.ScreenBounds(Int3Position(320, 320, 0), view, 2), IntRect(9, 7, 7, 7));
    // A part without a model is allowed and has empty bounds.
    EXPECT_EQ(ModelPart(nullptr, {}, {}, {}, {}, false).ScreenBounds(Int3Position::Zero, view, 2), IntRect::Empty);
}

struct ModelRenderItemsTest : Common::Testing::PaletteWorld {
    void SetUp() override {
        PaletteWorld::SetUp();
        Show({});
        config.SheetSize = 256;
        models = std::make_unique<ModelRenderer>(config);
        models->SetDrawTarget(target);
    }
    // The renderer goes before the world that the base class takes down.
    void TearDown() override {
        models.reset();
        PaletteWorld::TearDown();
    }
    // Carries a name and a row but no palette colours: the tests check which palette is passed on,
    // not what it looks like.
    PaletteReference Palette(const char* name, int32_t row) {
        return PaletteReference(name, row, nullptr, bank->Bank());
    }
    // The item gets the renderer as a plain pointer, so it has to be used while the fixture's
    // renderer exists.
    std::shared_ptr<const ModelRenderable> Item(ModelPartList parts) {
        return ModelRenderable::CreateWithDefaults(models.get(), std::move(parts), Int3Position(64, 32, 0), 5,
                                                   IntRotation::Zero, IntRotation::Zero, 1.0f,
                                                   Float3Vector(0.5f, 0.5f, 0.5f), Float3Vector(1, 1, 1),
                                                   Palette("colour", 1), Palette("normals", 2), Palette("shadow", 3));
    }
    // A cast to a reference throws std::bad_cast when the item is of another type, so a wrong type
    // fails the test.
    static const ModelRenderable& As(const RenderablePtr& item) { return dynamic_cast<const ModelRenderable&>(*item); }

    ModelRendererConfig config;
    std::unique_ptr<ModelRenderer> models;
    std::shared_ptr<RecordingDrawTarget> target = std::make_shared<RecordingDrawTarget>();
    FixedDrawView view;
};

TEST_F(ModelRenderItemsTest, CopiesChangeOneValueEach) {
    // An empty part list is enough, as copying doesn't depend on the parts.
    const auto item = Item(std::make_shared<const std::vector<ModelPart>>());
    EXPECT_EQ(item->Alpha(), 1.0f);
    EXPECT_EQ(item->Tint(), Float3Vector::One);
    EXPECT_EQ(item->TintFlags(), 0);
    EXPECT_FALSE(item->Marked());
    // Compares pointers: a world item hands back itself and stays unmarked.
    EXPECT_EQ(item->AsMarked(), item);

    const ModelRenderable& recoloured = As(item->WithPalette(Palette("other", 4)));
    EXPECT_EQ(recoloured.ColourPalette()->Name(), "other");
    EXPECT_EQ(recoloured.NormalsPalette()->Name(), "normals");
    EXPECT_EQ(recoloured.ShadowPalette()->Name(), "shadow");
    EXPECT_FALSE(recoloured == *item);

    // Even a zero offset gives a new object, which then equals the old one by value.
    const RenderablePtr moved = item->OffsetBy(Int3Offset::Zero);
    EXPECT_NE(moved, item);
    EXPECT_TRUE(As(moved) == *item);
    // The offset is added to the position: (64 + 1, 32 + 2, 0 + 3).
    EXPECT_EQ(As(item->OffsetBy(Int3Offset(1, 2, 3))).Position(), Int3Position(65, 34, 3));
    // The new value replaces the old one: 9, not 5 + 9.
    EXPECT_EQ(As(item->WithZOffset(9)).ZOffset(), 9);
    EXPECT_EQ(As(item->WithAlpha(0.25f)).Alpha(), 0.25f);
    const ModelRenderable& tinted = As(item->WithTint(Float3Vector(0.5f, 1, 1), 1));
    EXPECT_EQ(tinted.Tint().X, 0.5f);
    EXPECT_EQ(tinted.TintFlags(), 1);
    EXPECT_EQ(tinted.ColourPalette()->Name(), "colour");
}

TEST_F(ModelRenderItemsTest, PreparingAsksThePartsOnceAndQueuesOneJob) {
    int asked = 0;
    // The comma expression counts the call and then returns the offset, so asked tells how often
    // the part was evaluated.
    const ModelPart shown(
        TwoSections(), [&asked] { return ++asked, Int3Offset::Zero; }, {}, {}, [] { return 1u; }, true);
    const ModelPart hidden(
        TwoSections(), {}, {}, [] { return true; }, {}, true);
    const auto item = Item(std::make_shared<const std::vector<ModelPart>>(std::vector{shown, hidden}));
    // Alpha and tint are the item's own: the job is the same without them.
    const PreparedRenderablePtr prepared = item->WithTint(Float3Vector(0, 0, 0), 1)->PrepareRender(view);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(models->QueuedJobs().size(), 1u);
    const ModelRenderJob& job = models->QueuedJobs().front();
    // The hidden part is left out of what the job draws.
    ASSERT_EQ(job.Parts->size(), 1u);
    // Compares by identity, so this holds for a copy of the part shown and not for a part that
    // merely looks like it.
    EXPECT_EQ(job.Parts->front(), shown);
    EXPECT_EQ(job.Palette->Name(), "colour");
    EXPECT_EQ(job.ShadowPalette->Name(), "shadow");
    EXPECT_EQ(job.LightAmbientColour.X, 0.5f);
    const auto& closure = dynamic_cast<const ModelRenderPassClosure&>(*prepared);
    EXPECT_EQ(closure.TerrainOrientation(), IntRotation::Zero);
    // The renderer's flush (before the world pass) runs the queue: two
    // sections, each with its shadow.
    models->Flush();
    // Flush asks the offset getter once more, to draw with it, and not once for each section.
    // Whatever a getter captures must therefore still exist when the queue is flushed.
    EXPECT_EQ(asked, 2);
    // One visible part with two sections, each drawn once for the colour and once for the shadow:
    // 1 * 2 * 2 = 4.
    EXPECT_EQ(target->draws.size(), 4u);
    EXPECT_EQ(prepared->ScreenBounds(view).Width, closure.Proxy()->Sprite->Bounds().Width);

    // Drawing puts the shadow sprite (at half its size), then the colour
    // sprite into the world batch at the item's place, and flushes nothing.
    QuadBatchRenderer& batch = *QuadBatchRenderer::Current();
    // The world pass is opened first, because Render adds its sprites to the batch that is
    // current.
    batch.ResizeWorldBuffer(Int2Pair(256, 256));
    batch.BeginWorld(Int2Pair(0, 0), Int2Pair(256, 256));
    prepared->Render(view);
    // Still 4: rendering uses the finished sheet and draws no model again.
    EXPECT_EQ(target->draws.size(), 4u);
    // The quads are held in the batch until this flush; the last recorded draw then has both
    // sprites, 2 * 4 = 8 vertices.
    batch.Flush();
    ASSERT_FALSE(Graphics().draws.empty());
    const std::vector<SpriteVertex>& quads = Graphics().draws.back().Vertices;
    ASSERT_EQ(quads.size(), 8u);
    const ModelRenderProxy& proxy = *closure.Proxy();
    const Float3Vector at = view.ScreenPositionWithDepth(closure.Item().Position());
    // In drawing order, the shadow first so that the colour sprite lies over it. Both corners are
    // measured from the item's own screen position.
    const struct {
        Float3Vector corner;
        Float3Vector size;
    } expected[] = {{at + proxy.ShadowOffset, proxy.ShadowSprite->Size() * ModelRenderProxy::ShadowSpriteScale},
                    {at + proxy.SpriteOffset, proxy.Sprite->Size()}};
    for (int q = 0; q < 2; ++q) {
        SCOPED_TRACE(q);
        // A quad has four vertices in a row, of which the first and third are opposite corners: 0
        // and 2 for the shadow, 4 and 6 for the colour sprite.
        const SpriteVertex& topLeft = quads[static_cast<std::size_t>(4 * q)];
        const SpriteVertex& bottomRight = quads[static_cast<std::size_t>(4 * q + 2)];
        EXPECT_FLOAT_EQ(topLeft.X, expected[q].corner.X);
        EXPECT_FLOAT_EQ(topLeft.Y, expected[q].corner.Y);
        EXPECT_FLOAT_EQ(bottomRight.X - topLeft.X, expected[q].size.X);
        EXPECT_FLOAT_EQ(bottomRight.Y - topLeft.Y, expected[q].size.Y);
    }
    // The shadow is centred where the colour sprite is.
    EXPECT_FLOAT_EQ(proxy.ShadowOffset.X * 2 + expected[0].size.X, 0);
    // An item can be made without a renderer; the error comes when it is prepared and has nowhere
    // to queue its job.
    EXPECT_THROW(ModelRenderable::CreateWithDefaults(nullptr, nullptr, Int3Position::Zero, 0, IntRotation::Zero,
                                                     IntRotation::Zero, 1, {}, {}, {}, {}, {})
                     ->PrepareRender(view),
                 NullReferenceError);
}

TEST_F(ModelRenderItemsTest, PreviewsPlaceTheirItemAtTheirOffset) {
    const ModelPart part(TwoSections(), {}, {}, {}, {}, false);
    const ModelPreview preview(models.get(), std::make_shared<const std::vector<ModelPart>>(std::vector{part}),
                               Int3Offset(10, 20, 30), 7, TurnAngle(0), TurnAngle(100), Float3Vector(0.5f, 0.5f, 0.5f),
                               2.0f, Float3Vector(1, 1, 1), TurnAngle(0), Palette("colour", 1), std::nullopt,
                               std::nullopt);
    // The light pitch was given as 0 and is held as 256, while the yaw of 100 is kept as given.
    EXPECT_EQ(preview.LightSourceRotation().Pitch(), TurnAngle(256));
    EXPECT_EQ(preview.LightSourceRotation().Yaw(), TurnAngle(100));
    // Given as 0 and held as 768, the same direction as -256 on a circle of 1024 units.
    EXPECT_EQ(preview.CameraRotation().Pitch().Angle(), 768);
    EXPECT_EQ(preview.CameraRotation().Yaw(), TurnAngle(256));
    // The preview returns itself here, not a copy, so the addresses are compared.
    EXPECT_EQ(&preview.Preview(), &preview);

    WorldRenderer& presenter = *renderer;
    const RenderableList first = preview.Render(presenter, Int3Position(100, 100, 0));
    const RenderableList second = preview.Render(presenter, Int3Position(100, 100, 0));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // World position plus the preview's offset: (100 + 10, 100 + 20, 0 + 30).
    EXPECT_EQ(As(first.front()).Position(), Int3Position(110, 120, 30));
    EXPECT_EQ(As(first.front()).ZOffset(), 7);
    EXPECT_EQ(As(first.front()).Scale(), 2.0f);
    // Rendering twice gives separate items that are equal by value; nothing is cached between the
    // calls.
    EXPECT_NE(first.front(), second.front());
    EXPECT_TRUE(As(first.front()) == As(second.front()));

    // For the interface the place on screen is kept apart in ScreenOrigin, so Position holds just
    // the preview's offset. The two scales multiply: 2 * 3 = 6. The item is marked from the start,
    // unlike one for the world.
    const auto ui = preview.RenderUI(presenter, Int2Pair(40, 50), 3.0f);
    EXPECT_EQ(ui->ScreenOrigin(), Int2Pair(40, 50));
    EXPECT_EQ(ui->Position(), Int3Position(10, 20, 30));
    EXPECT_EQ(ui->Model().Scale(), 6.0f);
    EXPECT_TRUE(ui->Marked());

    const ModelPreview empty(models.get(), std::make_shared<const std::vector<ModelPart>>(), {}, 0, TurnAngle(0),
                             TurnAngle(0), {}, 1.0f, {}, TurnAngle(0), std::nullopt, std::nullopt, std::nullopt);
    // Without parts there are no bounds at all: the list itself is empty.
    EXPECT_TRUE(empty.ScreenBounds(presenter, Int3Position::Zero).empty());
}

// An item of the interface is drawn into the screen batch with its
// position at its screen origin: at two origins the same sprites, moved by
// the origins' difference, and the bounds with them.
TEST_F(ModelRenderItemsTest, AnInterfaceItemIsDrawnAtItsScreenOrigin) {
    const ModelPart part(
        TwoSections(), {}, {}, {}, [] { return 1u; }, true);
    const ModelPreview preview(models.get(), std::make_shared<const std::vector<ModelPart>>(std::vector{part}),
                               Int3Offset(10, 20, 30), 0, TurnAngle(0), TurnAngle(100), Float3Vector(0.5f, 0.5f, 0.5f),
                               1.0f, Float3Vector(1, 1, 1), TurnAngle(0), Palette("colour", 1), Palette("normals", 2),
                               Palette("shadow", 3));
    WorldRenderer& presenter = *renderer;
    QuadBatchRenderer& batch = *QuadBatchRenderer::Current();
    // The origins differ by 100 across and 40 down; unequal steps would reveal swapped axes.
    const Int2Pair origins[] = {Int2Pair(40, 50), Int2Pair(140, 90)};
    std::vector<std::vector<SpriteVertex>> drawn;
    std::vector<IntRect> bounds;
    for (const Int2Pair origin : origins) {
        SCOPED_TRACE(origin.X);
        const PreparedRenderablePtr prepared = preview.RenderUI(presenter, origin, 1.0f)->PrepareRender(view);
        // Each round queues a job of its own, which is flushed before Render puts its sprites into
        // the batch.
        models->Flush();
        const auto& closure = dynamic_cast<const ModelRenderPassClosure&>(*prepared);
        // The checks below read through the proxy and its sprite, so the test stops here if one is
        // missing.
        ASSERT_TRUE(closure.Proxy() != nullptr && closure.Proxy()->Sprite);
        EXPECT_EQ(closure.ScreenOrigin(), origin);
        // Remembered so that the check after the flush proves a new draw; otherwise back() could
        // return the one from the round before.
        const std::size_t before = Graphics().draws.size();
        prepared->Render(view);
        batch.Flush();
        ASSERT_GT(Graphics().draws.size(), before);
        drawn.push_back(Graphics().draws.back().Vertices);
        ASSERT_EQ(drawn.back().size(), 8u) << "the shadow, then the colour sprite";
        // The colour sprite's corner is the origin moved by the sprite's offset.
        EXPECT_FLOAT_EQ(drawn.back()[4].X, static_cast<float>(origin.X) + closure.Proxy()->SpriteOffset.X);
        EXPECT_FLOAT_EQ(drawn.back()[4].Y, static_cast<float>(origin.Y) + closure.Proxy()->SpriteOffset.Y);
        bounds.push_back(prepared->ScreenBounds(view));
    }
    ASSERT_EQ(drawn.size(), 2u);
    // Compares the eight vertices one by one: an equal shift at every corner means that the
    // sprites moved without changing size.
    for (std::size_t i = 0; i < drawn[0].size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(drawn[1][i].X - drawn[0][i].X, 100.0f);
        EXPECT_FLOAT_EQ(drawn[1][i].Y - drawn[0][i].Y, 40.0f);
    }
    // The bounds follow the origin by the same step: 140 - 40 = 100 across and 90 - 50 = 40 down,
    // with the width unchanged.
    EXPECT_EQ(bounds[1].X - bounds[0].X, 100);
    EXPECT_EQ(bounds[1].Y - bounds[0].Y, 40);
    EXPECT_EQ(bounds[1].Width, bounds[0].Width);
}

} // namespace ModelRenderItemsTests
} // namespace Veltor::Tesk
