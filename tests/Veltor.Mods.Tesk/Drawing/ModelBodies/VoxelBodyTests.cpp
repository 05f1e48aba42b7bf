/*
 * Checks the voxel body itself: how it picks palettes, tracks changes of its parts, and hands its
 * parts to render items and previews. The fixture registers a "tank" whose preview configuration
 * records its calls, and counts the world's entity updates. Tests add parts by hand, let TickParts
 * compare them with the stored states, or render and then change the body to see what the earlier
 * items still hold. Live tests go through Tank, while the preview test needs just the rules and
 * the preview values.
 */
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPreview.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartSource.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderable.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"

#include "Veltor.Mods.Tesk/Drawing/Models/VoxelWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Tesk {
namespace VoxelBodyTests {

// Stands the tank at a fixed place.
struct TinyPartComponent final : Object, PositionSource {
    PackedCell Location() const override { return PackedCell(); }
    Int3Position CenterPosition() const override { return Int3Position(2560, 2560, 0); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TinyPartComponent>("TinyPartComponent").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A voxel part configuration that previews one part of the tiny model,
// writing down what it was asked with.
class TinyPreviewPartConfig final : public ComponentConfig, public ModelPreviewPartSource {
public:
    // Each call adds one line such as "tank 0 32 playerMulti1", with "-" for a missing palette,
    // and gives one part that has no functions for offset or visibility.
    std::vector<ModelPart> RenderPreviewParts(const Common::EntityPreviewValues&, const std::string& image,
                                              TurnAngle facing, int32_t facingCount,
                                              const std::optional<PaletteReference>& palette) const override {
        asked.push_back(
            fmt::format("{} {} {} {}", image, facing.Angle(), facingCount, palette ? palette->Name() : "-"));
        return {ModelPart(model, {}, {}, {}, {}, false)};
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<TinyPartComponent>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TinyPreviewPartConfig>("TinyPreviewPartConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<ModelPreviewPartSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::shared_ptr<const VoxelModel> model =
        std::make_shared<VoxelModel>("tiny", Testing::TinyModel(1), Testing::TinyTransforms(1, 1));
    // Mutable because RenderPreviewParts is const. Lines pile up in call order, so comparing the
    // whole vector also checks the number of calls.
    mutable std::vector<std::string> asked;
};

struct VoxelBodyTest : Testing::VoxelWorld {
    void SetUp() override {
        VoxelWorld::SetUp();
        auto frame = std::make_shared<Common::ModelFrameConfig>();
        frame->FacingCount = 32;
        frame->ViewPitch = TurnAngle(0);
        // The rules share body and previewParts with the fixture, which lets a test set a palette
        // for later tanks or read what the preview asked for.
        rules.AddConfigs("tank", {frame, body, previewParts});
        ShowModels({std::make_shared<ModelRendererConfig>()}, 2);
        for (const char* name : {"playerMulti0", "playerMulti1", "normals", "alpharamp", "fixed"}) AddPalette(name);
        indexed = 0;
        // Counts the updates of the whole world, whichever entity they are for, so a test creates
        // its tank first and then sets the count back to 0.
        World().EntityUpdated().Add([this](SimEntity&) { ++indexed; });
    }
    // The owner is an index into the world's participants, so it must be below their number; the
    // tests use 0 and 1.
    std::shared_ptr<SimEntity> Tank(int32_t owner = 0) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*World().Participants()[static_cast<std::size_t>(owner)]));
        return World().CreateEntity(true, "tank", inits);
    }
    // Expects exactly one item. The cast to a reference throws std::bad_cast if the item is not a
    // ModelRenderable.
    static const ModelRenderable& Item(const RenderableList& list) {
        EXPECT_EQ(list.size(), 1u);
        return dynamic_cast<const ModelRenderable&>(*list.front());
    }
    // Parts made by separate calls have separate identities although they share one model, so
    // several can be added to the same body. A copy of a part keeps its identity.
    ModelPart Part(std::function<bool()> disabled = {}, ModelPart::OffsetGetter offset = {}) {
        return ModelPart(previewParts->model, std::move(offset), {}, std::move(disabled), {}, true);
    }

    std::shared_ptr<VoxelBodyConfig> body = std::make_shared<VoxelBodyConfig>();
    std::shared_ptr<TinyPreviewPartConfig> previewParts = std::make_shared<TinyPreviewPartConfig>();
    int indexed = 0;
};

TEST_F(VoxelBodyTest, ThePlayerPaletteFollowsTheOwnerOnceInvalidated) {
    auto tank = Tank(0);
    VoxelBody& voxels = tank->Get<VoxelBody>();
    EXPECT_EQ(voxels.Image(), "tank");
    // Camera pitch 0 of the model frame and the default light pitch of 50 degrees.
    EXPECT_EQ(voxels.CameraRotation().Pitch().Angle(), 768);
    EXPECT_EQ(voxels.LightSourceRotation().Pitch(), TurnAngle(256) - TurnAngle::FromDegrees(50));
    const ModelRenderable& first = Item(voxels.Render(*tank, *renderer));
    EXPECT_EQ(first.ColourPalette()->Name(), "playerMulti0");
    EXPECT_EQ(first.NormalsPalette()->Name(), "normals");
    EXPECT_EQ(first.ShadowPalette()->Name(), "alpharamp");
    EXPECT_EQ(first.Position(), tank->CenterPosition());
    EXPECT_EQ(first.Scale(), 12.0f);

    // The palette found at the first render is kept, so a new owner alone changes nothing.
    // InvalidatePalettes makes the next render look it up again.
    tank->SetOwner(World().Participants()[1]);
    EXPECT_EQ(Item(voxels.Render(*tank, *renderer)).ColourPalette()->Name(), "playerMulti0");
    voxels.InvalidatePalettes();
    EXPECT_EQ(Item(voxels.Render(*tank, *renderer)).ColourPalette()->Name(), "playerMulti1");
    // A set palette wins over the player's.
    body->Palette = "fixed";
    // This tank is created after the palette was set, and its owner's palette playerMulti0 would
    // be the answer without it.
    auto fixed = Tank(0);
    EXPECT_EQ(Item(fixed->Get<VoxelBody>().Render(*fixed, *renderer)).ColourPalette()->Name(), "fixed");
}

TEST_F(VoxelBodyTest, OnlyChangedPartsRefreshTheScreenIndex) {
    auto tank = Tank();
    VoxelBody& voxels = tank->Get<VoxelBody>();
    bool disabled = false;
    Int3Offset offset;
    // The functions refer to the locals above, so changing a local between two ticks is what
    // TickParts finds as a change.
    voxels.AddPart(Part([&disabled] { return disabled; }));
    voxels.AddPart(Part({}, [&offset] { return offset; }));
    voxels.AddPart(Part());
    indexed = 0;
    voxels.TickParts(*tank); // each part seen visible for the first time
    // Three parts became visible, yet the count is 1: an update is raised once for a call that
    // finds changes, not once for each part.
    EXPECT_EQ(indexed, 1);
    voxels.TickParts(*tank);
    EXPECT_EQ(indexed, 1);
    disabled = true;
    voxels.TickParts(*tank);
    EXPECT_EQ(indexed, 2);
    voxels.TickParts(*tank);
    EXPECT_EQ(indexed, 2);
    offset = Int3Offset(0, 0, 5);
    voxels.TickParts(*tank);
    EXPECT_EQ(indexed, 3);
    // Every state is checked, even after a change was found: both are stored.
    disabled = false;
    offset = Int3Offset::Zero;
    // Visibility and offset changed together, so the first tick raises one update, 3 to 4, and the
    // second finds nothing. If the check stopped at the first change, the second tick would find
    // the other one and the count would be 5.
    voxels.TickParts(*tank);
    voxels.TickParts(*tank);
    EXPECT_EQ(indexed, 4);
    // A part without an offset getter is tracked at zero.
    EXPECT_EQ(voxels.PartStates().At(2).second.Offset, Int3Offset::Zero);
    EXPECT_TRUE(voxels.PartStates().At(2).second.Visible);
}

TEST_F(VoxelBodyTest, PartsAreKeptByIdentityAndItemsHoldTheirOwnSnapshot) {
    auto tank = Tank();
    VoxelBody& voxels = tank->Get<VoxelBody>();
    // With no parts there is still one item, and no rectangle.
    const RenderableList empty = voxels.Render(*tank, *renderer);
    EXPECT_TRUE(Item(empty).Parts()->empty());
    EXPECT_TRUE(voxels.ScreenRenderRects(*tank, *renderer).empty());

    const ModelPart a = Part(), b = Part(), hidden = Part([] { return true; });
    voxels.AddPart(a);
    voxels.AddPart(b);
    voxels.AddPart(hidden);
    // The copy has the identity of a, so it counts as a duplicate. The refused call leaves the
    // body with its three parts.
    EXPECT_THROW(voxels.AddPart(ModelPart(a)), ArgumentError);
    const RenderableList before = voxels.Render(*tank, *renderer);
    voxels.RemovePart(a);
    voxels.RemovePart(a); // not registered any more: ignored
    voxels.AddPart(Part());
    // The item was rendered before the removal, so it still holds a, b and hidden.
    EXPECT_EQ(Item(before).Parts()->size(), 3u);
    EXPECT_EQ(Item(before).Parts()->front(), a);
    ASSERT_EQ(voxels.Parts()->size(), 3u);
    // Removing a leaves b in front, followed by the hidden part and the one added last.
    EXPECT_EQ(voxels.Parts()->front(), b);
    // The tracked states are added and removed along with the parts.
    EXPECT_EQ(voxels.PartStates().Count(), 3u);
    // The visible parts' rectangles, in order.
    EXPECT_EQ(voxels.ScreenRenderRects(*tank, *renderer).size(), 2u);

    // The item's parts are what a queued draw gets, whatever the body does next.
    ModelRenderer& models = *World().WorldEntity()->GetOrDefault<ModelRenderer>();
    // Preparing the item queues its draw job. b is taken out of the body after that, and the job
    // must keep it, since it works from the parts of the item and not from those of the body.
    const PreparedRenderablePtr prepared = before.front()->PrepareRender(*renderer);
    voxels.RemovePart(b);
    ASSERT_EQ(models.QueuedJobs().size(), 1u);
    // a (removed from the body before) and b; the hidden part draws nothing.
    ASSERT_EQ(models.QueuedJobs().front().Parts->size(), 2u);
    EXPECT_EQ(models.QueuedJobs().front().Parts->front(), a);
}

TEST_F(VoxelBodyTest, ThePreviewIsOneModelOfTheKindsPreviewParts) {
    TypeIndexedSet inits;
    inits.Add(std::make_shared<OwnerInit>("Multi1"));
    const Common::EntityPreviewValues values(*rules.Lookup().TryGetValue("tank"), *renderer, inits);
    const auto items = body->CreatePlacedPreview(values);
    ASSERT_EQ(items.size(), 1u);
    const auto& preview = dynamic_cast<const ModelPreview&>(*items.front());
    // One call with the kind's name as the image, facing 0, the 32 facings set on the frame and
    // the palette of the owner Multi1.
    EXPECT_EQ(previewParts->asked, std::vector<std::string>{"tank 0 32 playerMulti1"});
    EXPECT_EQ(preview.Parts()->size(), 1u);
    EXPECT_EQ(preview.Offset(), Int3Offset::Zero);
    EXPECT_EQ(preview.CameraRotation().Pitch().Angle(), 768);
    EXPECT_EQ(preview.Scale(), 12.0f);
    EXPECT_EQ(preview.Renderer(), World().WorldEntity()->GetOrDefault<ModelRenderer>());
    // The preview holds no world position of its own; the place is given with each render.
    EXPECT_EQ(preview.Render(*renderer, Int3Position(1, 2, 3)).size(), 1u);
}

} // namespace VoxelBodyTests
} // namespace Veltor::Tesk
