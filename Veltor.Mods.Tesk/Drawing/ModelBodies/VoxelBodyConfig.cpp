/*
 * Builds the runtime body, and for the map editor builds a still picture of the kind without
 * creating an entity. The preview settles facing, image and palette first, then collects parts in
 * two passes over the descriptor's configurations, and wraps them in one ModelPreview with this
 * configuration's light and scale. Image and palette names follow the same rules as in the runtime
 * body.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/ModelPreviewRequestSource.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPreview.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartSource.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"

namespace Veltor::Tesk {

namespace VoxelBodyConfigDetail {

// A null lookup result becomes an empty optional, so a palette that comes back as null does not
// stop the preview here.
std::optional<PaletteReference> PreviewPalette(const Common::EntityPreviewValues& values, const std::string& name) {
    const std::shared_ptr<PaletteReference> reference = values.PaletteByName(name);
    return reference != nullptr ? std::optional<PaletteReference>(*reference) : std::nullopt;
}

} // namespace VoxelBodyConfigDetail

std::unique_ptr<Object> VoxelBodyConfig::Create(EntityInitContext& context) const {
    return std::make_unique<VoxelBody>(context, *this);
}

std::vector<std::shared_ptr<Common::PlacedPreviewItem>>
VoxelBodyConfig::CreatePlacedPreview(const Common::EntityPreviewValues& values) const {
    using VoxelBodyConfigDetail::PreviewPalette;
    SimEntity* worldEntity = values.World().WorldEntity();
    ModelRenderer* renderer = worldEntity != nullptr ? worldEntity->GetOrDefault<ModelRenderer>() : nullptr;
    if (renderer == nullptr) throw NullReferenceError("A voxel preview needs the world's model renderer.");
    const EntityDescriptor& descriptor = values.Descriptor();
    // Required here, unlike in the runtime body, which falls back to a default view pitch: the
    // frame is also needed for the facing count.
    const auto* frame = descriptor.GetConfigOrDefault<Common::ModelFrameConfig>();
    if (frame == nullptr)
        throw NullReferenceError(fmt::format("The voxel preview of '{}' needs its model frame.", descriptor.Name()));
    // The facing function is called once, and both passes below hand that same value to their
    // sources.
    const TurnAngle facing = (*values.MakeFacingFunction())();
    const Common::FactionInit* faction = values.GetOrDefault<Common::FactionInit>();
    const int32_t facingCount =
        Common::ModelFrameView(*frame, &descriptor, faction != nullptr ? faction->Value() : "").FacingCount();
    const std::string image = Image ? *Image : descriptor.Name();
    std::string paletteName;
    if (Palette) {
        paletteName = *Palette;
    } else {
        // With the prefix "player" and an owner named "Red" this gives "playerRed", and with no
        // owner just "player". VoxelBody::ResolvePalettes forms the name the same way; change both
        // together, or preview and game will differ in colour.
        const OwnerInit* owner = values.GetOrDefault<OwnerInit>();
        paletteName = PlayerPalettePrefix + (owner != nullptr ? owner->InternalName : std::string());
    }
    const std::optional<PaletteReference> palette = PreviewPalette(values, paletteName);

    auto parts = std::make_shared<std::vector<ModelPart>>();
    for (const ComponentConfig* config : descriptor.OrderedComponentConfigs()) {
        // The source interface is no base of ComponentConfig, so it is looked for on the object at
        // run time; a configuration without it gives null and is skipped.
        const auto* source = TypeCast<ModelPreviewPartSource>(static_cast<const Object*>(config));
        if (source == nullptr) continue;
        // The returned vector is a temporary that lives until the loop ends, so its parts can be
        // moved out.
        for (ModelPart& part : source->RenderPreviewParts(values, image, facing, facingCount, palette))
            parts->push_back(std::move(part));
    }
    // Parts of components that know no model format come as requests.
    for (const ComponentConfig* config : descriptor.OrderedComponentConfigs()) {
        // Being a separate pass, this puts the requested parts after all those from the first
        // pass, whatever the order of the configurations.
        const auto* source = TypeCast<Common::ModelPreviewRequestSource>(static_cast<const Object*>(config));
        if (source == nullptr) continue;
        for (const Common::ModelPreviewRequest& request : source->RenderPreview(values, facing, facingCount)) {
            // The request is gone once this loop ends while the part lives on in the preview, so
            // the getters capture copies of its fields.
            const Int3Offset offset = request.Offset;
            const IntRotation rotation = request.Rotation;
            const uint32_t shown = request.Frame;
            parts->emplace_back(
                WorldModelCache(values.World()).GetModel(image, request.Sequence), [offset] { return offset; },
                [rotation] { return rotation; }, [] { return false; }, [shown] { return shown; }, request.CastsShadow);
        }
    }
    // The list is moved into the preview, so it must be complete by now. The view pitch comes from
    // the model frame, not from this configuration.
    return {std::make_shared<ModelPreview>(renderer, std::move(parts), Int3Offset::Zero, 0, LightPitch, LightYaw,
                                           LightAmbientColour, Scale, LightDiffuseColour, frame->ViewPitch, palette,
                                           PreviewPalette(values, NormalsPalette),
                                           PreviewPalette(values, ShadowPalette))};
}

const TypeInfo& VoxelBodyConfig::StaticType() {
    // Built once, on the first call. A new setting needs its own Field entry here to be part of
    // the description.
    static const TypeInfo& info = TypeInfo::Describe<VoxelBodyConfig>("VoxelBodyConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<Common::PlacedPreviewSource>()
                                      .Field("Image", &VoxelBodyConfig::Image)
                                      .Field("Palette", &VoxelBodyConfig::Palette)
                                      .Field("PlayerPalettePrefix", &VoxelBodyConfig::PlayerPalettePrefix)
                                      .Field("NormalsPalette", &VoxelBodyConfig::NormalsPalette)
                                      .Field("ShadowPalette", &VoxelBodyConfig::ShadowPalette)
                                      .Field("LightAmbientColour", &VoxelBodyConfig::LightAmbientColour)
                                      .Field("LightDiffuseColour", &VoxelBodyConfig::LightDiffuseColour)
                                      .Field("Scale", &VoxelBodyConfig::Scale)
                                      .Field("LightPitch", &VoxelBodyConfig::LightPitch)
                                      .Field("LightYaw", &VoxelBodyConfig::LightYaw)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
