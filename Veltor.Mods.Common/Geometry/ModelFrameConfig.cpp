/*
 * Converts model-frame offsets and snaps facings from the configured values alone, keeping no
 * state of its own between calls. Create makes the per-entity view, which supplies the facing
 * count and calls back into these conversions.
 */
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

namespace Veltor::Common {

Int3Offset ModelFrameConfig::LocalToWorld(Int3Offset v) const {
    if (!PerspectiveCorrection) return Int3Offset(v.Y, -v.X, v.Z);
    // The sine is scaled by 1024, hence the division, which truncates toward zero. With a sine of
    // 512, the offset (100, 20, 5) becomes (20, -50, 5).
    int32_t s = ViewPitch.Sin();
    return Int3Offset(v.Y, -(s * v.X) / 1024, v.Z);
}

IntRotation ModelFrameConfig::QuantizeRotation(IntRotation r, int32_t count) const {
    if (count == 0) return r;
    // Goes through the virtual QuantizeFacing, so a derived configuration's snapping applies to
    // whole rotations too.
    return IntRotation::FromYaw(QuantizeFacing(r.Yaw(), count));
}

TurnAngle ModelFrameConfig::QuantizeFacing(TurnAngle facing, int32_t count) const {
    if (count == 0) return facing;
    return QuantizeFacingAngle(facing.Angle(), count);
}

std::unique_ptr<Object> ModelFrameConfig::Create(EntityInitContext& context) const {
    const SimEntity& entity = context.Entity();
    std::string faction = entity.Owner() == nullptr ? std::string() : entity.Owner()->FactionName();
    // The view keeps a pointer to this configuration, which must therefore outlive it. An entity
    // without an owner gets an empty faction name.
    return std::make_unique<ModelFrameView>(*this, entity.Descriptor(), std::move(faction));
}

const TypeInfo& ModelFrameConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ModelFrameConfig>("ModelFrameConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FacingCount", &ModelFrameConfig::FacingCount)
                                      .Field("ViewPitch", &ModelFrameConfig::ViewPitch)
                                      .Field("PerspectiveCorrection", &ModelFrameConfig::PerspectiveCorrection)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
