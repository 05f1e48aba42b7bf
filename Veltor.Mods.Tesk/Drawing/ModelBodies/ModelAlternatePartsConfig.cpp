/*
 * Builds the runtime component for a pair of alternating voxel models and supplies the still part
 * that stands for it in previews. Create serves a live entity, while RenderPreviewParts works from
 * the entity kind's descriptor and the preview values, with no component built. The two paths
 * share only the configured fields, and AlternateSequence plays no part in the preview. StaticType
 * publishes those fields under the names that configuration data uses.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelAlternatePartsConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Formats/VoxelSetupCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelAlternatePart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> ModelAlternatePartsConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ModelAlternatePart>(context, *this);
}

std::vector<ModelPart> ModelAlternatePartsConfig::RenderPreviewParts(const Common::EntityPreviewValues& values,
                                                                     const std::string& image, TurnAngle facing,
                                                                     int32_t facingCount,
                                                                     const std::optional<PaletteReference>&) const {
    const Common::ModelFrameConfig& frame = PreviewModelFrame(values.Descriptor());
    // The facing is reduced to the model frame's steps before it becomes a rotation, and only yaw
    // is set, so the preview stands level.
    const IntRotation rotation = IntRotation::FromYaw(frame.QuantizeFacing(facing, facingCount));
    // Each callback gives a constant, so the part needs neither an entity nor this configuration
    // after the return. The disabled callback is fixed at false because the component's condition
    // is not consulted here.
    return {ModelPart(
        WorldModelCache(values.World()).GetModel(image, Sequence), [] { return Int3Offset::Zero; },
        FixedRotationProvider{rotation}, [] { return false; }, [] { return 0u; }, ShowShadow)};
}

const TypeInfo& ModelAlternatePartsConfig::StaticType() {
    using C = ModelAlternatePartsConfig;
    // The function-local static describes the type once, on the first call, and later calls return
    // the same reference.
    static const TypeInfo& info = TypeInfo::Describe<C>("ModelAlternatePartsConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<ModelPreviewPartSource>()
                                      .Marker(DependsOnConfig::Of<VoxelBodyConfig>())
                                      .Field("AlternateSequence", &C::AlternateSequence)
                                      .Field("Sequence", &C::Sequence)
                                      .Field("ShowShadow", &C::ShowShadow)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
