/*
 * Makes the runtime barrel component and works out where the same barrel stands in a preview, when
 * there are no live mounts to ask. The preview follows the chain that the runtime does: armament
 * group to weapon configuration, turret name to rotating mount configuration, then body and turret
 * rotations to an offset and an orientation. A break in that chain gives an empty list here,
 * whereas the runtime lookups raise.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBarrelPartConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Formats/VoxelSetupCallbacks.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountPreviewSprite.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBarrelPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> ModelBarrelPartConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ModelBarrelPart>(context, *this);
}

std::vector<ModelPart> ModelBarrelPartConfig::RenderPreviewParts(const Common::EntityPreviewValues& values,
                                                                 const std::string& image, TurnAngle facing,
                                                                 int32_t facingCount,
                                                                 const std::optional<PaletteReference>&) const {
    // The condition is tested first, so a barrel that starts out disabled needs no mounts and no
    // model cache to be previewed.
    if (!EnabledWithNoFlags()) return {};
    const EntityDescriptor& descriptor = values.Descriptor();
    const Common::WeaponMountConfig* weapon = WeaponMountConfigOfGroup(descriptor, Armament);
    if (weapon == nullptr) return {};
    // The weapon has to be found first, since the rotating mount is known only by the name that
    // the weapon's configuration holds.
    const Common::RotatingMountConfig* mount = Common::RotatingMountConfigNamed(descriptor, weapon->TurretName);
    if (mount == nullptr) return {};
    const Common::ModelFrameConfig& frame = PreviewModelFrame(descriptor);
    const IntRotation body = IntRotation::FromYaw(frame.QuantizeFacing(facing, facingCount));
    // The provider is called at once, by the trailing parentheses, and only the resulting rotation
    // is kept. It gets the quantized body rotation through a callback, so the turret is posed
    // against the same body facing that turns the pivot below.
    const IntRotation turret = mount->PreviewOrientationProvider(
        values.Values().Values(), descriptor, [body] { return body; }, facingCount)();
    // The pivot turns with the body and the barrel's own offset with the turret, so the two must
    // be rotated separately before they are added. With both rotations zero, a pivot of 100, 0, 0
    // and a LocalOffset of 128, 0, 0 add up to 228, 0, 0, which the frame then converts to world
    // axes.
    const Int3Offset offset = frame.LocalToWorld(mount->PivotOffset.Rotate(body) + LocalOffset.Rotate(turret));
    const IntRotation rotation = LocalOrientation.Rotate(turret);
    // The offset is captured by value because the part outlives this call's locals.
    return {ModelPart(
        WorldModelCache(values.World()).GetModel(image, Sequence), [offset] { return offset; },
        FixedRotationProvider{rotation}, [] { return false; }, [] { return 0u; }, ShowShadow)};
}

const TypeInfo& ModelBarrelPartConfig::StaticType() {
    using C = ModelBarrelPartConfig;
    // The runtime constructor looks up the voxel body, the weapon mount and the rotating mount
    // straight away, so the markers state the dependence on the body and place this configuration
    // after both mounts.
    static const TypeInfo& info = TypeInfo::Describe<C>("ModelBarrelPartConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<ModelPreviewPartSource>()
                                      .Marker(DependsOnConfig::Of<VoxelBodyConfig>())
                                      .Marker(OrderAfterConfig::Of<Common::RotatingMountConfig>())
                                      .Marker(OrderAfterConfig::Of<Common::WeaponMountConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Armament", &C::Armament)
                                      .Field("LocalOffset", &C::LocalOffset)
                                      .Field("LocalOrientation", &C::LocalOrientation)
                                      .Field("ShowShadow", &C::ShowShadow)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
