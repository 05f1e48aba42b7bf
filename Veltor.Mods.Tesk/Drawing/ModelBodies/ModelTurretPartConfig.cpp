/*
 * Builds the runtime turret part, and gives the map editor the same part without a live entity.
 * The preview works from configurations alone: it finds the mount's configuration on the
 * descriptor, snaps the body's facing, and lets the mount derive offset and orientation from that.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelTurretPartConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountPreviewSprite.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelTurretPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> ModelTurretPartConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ModelTurretPart>(context, *this);
}

std::vector<ModelPart> ModelTurretPartConfig::RenderPreviewParts(const Common::EntityPreviewValues& values,
                                                                 const std::string& image, TurnAngle facing,
                                                                 int32_t facingCount,
                                                                 const std::optional<PaletteReference>&) const {
    if (!EnabledWithNoFlags()) return {};
    const EntityDescriptor& descriptor = values.Descriptor();
    const Common::RotatingMountConfig* mount = Common::RotatingMountConfigNamed(descriptor, Turret);
    if (mount == nullptr) return {};
    const Common::ModelFrameConfig& frame = PreviewModelFrame(descriptor);
    // The yaw is snapped to the facing count first, so the mount works from the snapped facing and
    // not from the raw one.
    const IntRotation body = IntRotation::FromYaw(frame.QuantizeFacing(facing, facingCount));
    // Captures the rotation by value, so the function stays valid if the returned part calls it
    // after this method has ended.
    auto bodyFacing = [body] { return body; };
    // The disabled test is a constant false because the check at the top has already decided that
    // the part is shown. The palette argument stays unused; the preview that collects the parts
    // takes one palette for the whole list.
    return {ModelPart(
        WorldModelCache(values.World()).GetModel(image, Sequence),
        mount->PreviewOffsetProvider(values.Values().Values(), descriptor, bodyFacing),
        mount->PreviewOrientationProvider(values.Values().Values(), descriptor, bodyFacing, facingCount),
        [] { return false; }, [] { return 0u; }, ShowShadow)};
}

const TypeInfo& ModelTurretPartConfig::StaticType() {
    using C = ModelTurretPartConfig;
    // Constructing the part looks up both the voxel body and the mount, so the markers tie this
    // configuration to the first and order it after the second.
    static const TypeInfo& info = TypeInfo::Describe<C>("ModelTurretPartConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<ModelPreviewPartSource>()
                                      .Marker(DependsOnConfig::Of<VoxelBodyConfig>())
                                      .Marker(OrderAfterConfig::Of<Common::RotatingMountConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Turret", &C::Turret)
                                      .Field("ShowShadow", &C::ShowShadow)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
