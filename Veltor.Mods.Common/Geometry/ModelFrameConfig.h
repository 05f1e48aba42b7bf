#pragma once

// Turns offsets in a model's own frame (muzzles, turrets, sprite layers) into
// world offsets, with the classic top-down camera's foreshortening, and
// snaps facings to the model's facing count.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>

namespace Veltor::Common {

class ModelFrameConfig : public ComponentConfig {
public:
    // Below 0: asked from the kind's body facing provider.
    int32_t FacingCount = -1;
    TurnAngle ViewPitch = TurnAngle::FromDegrees(40);
    bool PerspectiveCorrection = true;

    // A quarter turn into the world frame: (Y, -X, Z), X foreshortened by the
    // sine of the view pitch with the correction on.
    Int3Offset LocalToWorld(Int3Offset v) const;
    // Zero roll and pitch, the yaw snapped; count 0 keeps the rotation.
    IntRotation QuantizeRotation(IntRotation r, int32_t count) const;
    // The nearest of count facings; count 0 keeps the facing.
    virtual TurnAngle QuantizeFacing(TurnAngle facing, int32_t count) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
