/*
 * Keeps the registered parts in two stores that change together: a map of each part's last seen
 * state, which ticking compares against, and a shared list, which drawing and bounds read.
 * Palettes are looked up lazily on a draw, and again after an owner change. Components either hand
 * in a finished part or go through the host methods, which build the part from a sequence name and
 * keep it by id for later removal and bounds.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"

#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderable.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Tesk {

namespace VoxelBodyDetail {

ModelRenderer& WorldModelRenderer(SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    ModelRenderer* renderer = worldEntity != nullptr ? worldEntity->GetOrDefault<ModelRenderer>() : nullptr;
    if (renderer == nullptr) throw NullReferenceError("A voxel body needs the world's model renderer.");
    return *renderer;
}

// Falls back to the view pitch of a default ModelFrameConfig when there is no descriptor or it has
// no frame, so neither is required to build a body.
TurnAngle CameraPitchOf(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    const auto* frame = descriptor != nullptr ? descriptor->GetConfigOrDefault<Common::ModelFrameConfig>() : nullptr;
    return frame != nullptr ? frame->ViewPitch : Common::ModelFrameConfig().ViewPitch;
}

std::optional<PaletteReference> Value(const std::shared_ptr<PaletteReference>& reference) {
    return reference != nullptr ? std::optional<PaletteReference>(*reference) : std::nullopt;
}

} // namespace VoxelBodyDetail

// Both pitches are measured from TurnAngle(256), with opposite signs: a view pitch of 300 gives
// the camera 300 - 256 = 44, and a light pitch of 200 gives the light 256 - 200 = 56. The part
// list starts empty but not null, because it is dereferenced without a check.
VoxelBody::VoxelBody(EntityInitContext& init, const VoxelBodyConfig& config)
    : config_(&config), modelRenderer_(&VoxelBodyDetail::WorldModelRenderer(init.World())),
      parts_(std::make_shared<const std::vector<ModelPart>>()), owner_(&init.Entity()),
      cameraRotation_(TurnAngle::Zero, VoxelBodyDetail::CameraPitchOf(init.Entity()) - TurnAngle(256), TurnAngle(256)),
      lightSourceRotation_(TurnAngle::Zero, TurnAngle(256) - config.LightPitch, config.LightYaw) {}

std::string VoxelBody::Image() const {
    if (config_->Image) return *config_->Image;
    const EntityDescriptor* descriptor = owner_->Descriptor();
    return descriptor != nullptr ? descriptor->Name() : std::string();
}

void VoxelBody::AddPart(const ModelPart& part) {
    if (partStates_.Contains(part.Identity()))
        throw ArgumentError(fmt::format("The model part {} is registered with the body already.", part.Identity()),
                            "part");
    // Starts as not visible, so the first tick that finds the part visible counts as a change.
    partStates_.Add(part.Identity(), ModelPartState{part, false, Int3Offset::Zero});
    // Copy, extend and swap: parts_ is shared with render items and running bounds passes, which
    // must not see the vector change.
    auto parts = std::make_shared<std::vector<ModelPart>>(*parts_);
    parts->push_back(part);
    parts_ = std::move(parts);
}

void VoxelBody::RemovePart(const ModelPart& part) {
    if (!partStates_.Remove(part.Identity())) return;
    auto parts = std::make_shared<std::vector<ModelPart>>(*parts_);
    // A part found in the map is also in the list, since both are changed together; erase relies
    // on that, as it must not be given end().
    parts->erase(std::find(parts->begin(), parts->end(), part));
    parts_ = std::move(parts);
}

void VoxelBody::TickParts(SimEntity& owner) {
    bool changed = false;
    for (std::size_t i = 0; i < partStates_.Count(); ++i) {
        ModelPartState& state = partStates_.Get(partStates_.At(i).first);
        const bool visible = state.Part.IsVisible();
        const Int3Offset offset = state.Part.Offset();
        // Turning or changing frame does not count as a change; a hidden part that moves does.
        const bool partChanged = visible != state.Visible || offset != state.Offset;
        state.Visible = visible;
        state.Offset = offset;
        // There is no early exit: each part's stored state has to be refreshed, and the event is
        // raised at most once however many parts changed.
        changed = changed || partChanged;
    }
    if (changed && owner.InWorld()) owner.World().EntityUpdated().Raise(owner);
}

void VoxelBody::ResolvePalettes(const SimEntity& owner, WorldRenderer& renderer) {
    std::string name;
    if (config_->Palette) {
        name = *config_->Palette;
    } else {
        // With the prefix "player" and an owner named "Red" the name becomes "playerRed"; without
        // an owner it is the prefix alone.
        name = config_->PlayerPalettePrefix;
        if (const ParticipantObject* participant = owner.Owner()) name += participant->InternalName();
    }
    palette_ = renderer.CachedPaletteRef(name);
    normalsPalette_ = renderer.CachedPaletteRef(config_->NormalsPalette);
    shadowPalette_ = renderer.CachedPaletteRef(config_->ShadowPalette);
    // Cleared last, so a lookup that throws leaves the flag set and the next draw tries again.
    palettesDirty_ = false;
}

RenderableList VoxelBody::Render(const SimEntity& owner, WorldRenderer& renderer) {
    if (palettesDirty_) ResolvePalettes(owner, renderer);
    using VoxelBodyDetail::Value;
    return {ModelRenderable::CreateWithDefaults(modelRenderer_, parts_, owner.CenterPosition(), 0, cameraRotation_,
                                                lightSourceRotation_, config_->Scale, config_->LightAmbientColour,
                                                config_->LightDiffuseColour, Value(palette_), Value(normalsPalette_),
                                                Value(shadowPalette_))};
}

// A lazy generator: its body runs only while the caller iterates, so the owner and the renderer,
// held by reference, must live until the pass ends.
Generator<IntRect> VoxelBody::ScreenBounds(const SimEntity& owner, const WorldRenderer& renderer) const {
    // The snapshot of now: parts added or removed meanwhile do not disturb the pass.
    const ModelPartList parts = parts_;
    for (const ModelPart& part : *parts) {
        if (!part.IsVisible()) continue;
        const IntRect rect = part.ScreenBounds(owner.CenterPosition(), renderer, config_->Scale);
        co_yield rect;
    }
}

RenderableList VoxelBody::Renderables(const SimEntity& entity, const WorldDrawView& view) const {
    auto* renderer = const_cast<WorldRenderer*>(dynamic_cast<const WorldRenderer*>(&view));
    if (renderer == nullptr) return {};
    // Resolving the palettes on the first draw is the body's own cache.
    return const_cast<VoxelBody*>(this)->Render(entity, *renderer);
}

std::vector<IntRect> VoxelBody::ScreenRenderRects(const SimEntity& entity, const WorldProjection& projection) const {
    const auto* renderer = dynamic_cast<const WorldRenderer*>(&projection);
    if (renderer == nullptr) return {};
    std::vector<IntRect> rects;
    for (const IntRect& rect : ScreenBounds(entity, *renderer)) rects.push_back(rect);
    return rects;
}

Common::ModelPartHost::PartId VoxelBody::AddModelPart(const std::string& sequence, OffsetGetter offset,
                                                      RotationGetter rotation, DisabledTest disabled, FrameGetter frame,
                                                      bool castsShadow) {
    ModelPart part(BodyModel(*this, sequence), std::move(offset), std::move(rotation), std::move(disabled),
                   std::move(frame), castsShadow);
    // AddPart goes first: if it throws, hostedParts_ gets no entry for a part the body did not
    // take.
    AddPart(part);
    hostedParts_.Add(part.Identity(), part);
    return part.Identity();
}

void VoxelBody::RemoveModelPart(PartId part) {
    const ModelPart* hosted = hostedParts_.Find(part);
    if (hosted == nullptr) return;
    // The pointer leads into hostedParts_, so the entry there is removed only after its last use.
    RemovePart(*hosted);
    hostedParts_.Remove(part);
}

int32_t VoxelBody::SequenceFrameCount(const std::string& sequence) const {
    return BodyModel(*this, sequence)->FrameCount();
}

float VoxelBody::RenderScale() const { return config_->Scale; }

// Measures at the position the caller gives, not at the owner's centre, and does not ask whether
// the part is visible.
IntRect VoxelBody::PartScreenBounds(PartId part, Int3Position position, const WorldProjection& projection) const {
    const ModelPart* hosted = hostedParts_.Find(part);
    if (hosted == nullptr) return IntRect::Empty;
    return hosted->ScreenBounds(position, projection, config_->Scale);
}

const TypeInfo& VoxelBody::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<VoxelBody>("VoxelBody")
                                      .Interface<TickingComponent>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<RenderSource>()
                                      .Interface<ScreenBoundsSource>()
                                      .Interface<Common::ModelPartHost>();
    return info;
}

} // namespace Veltor::Tesk
