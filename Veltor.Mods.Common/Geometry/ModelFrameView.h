#pragma once

// An entity's model frame: the configuration's conversions with the facing
// count of the entity's kind, asked from its body facing provider on first
// use when the configuration leaves it open.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include <optional>
#include <string>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class ModelFrameView : public Object {
public:
    // The descriptor may be null (an entity built from components); the
    // faction is the one the entity's sprites are drawn for.
    ModelFrameView(const ModelFrameConfig& config, const EntityDescriptor* descriptor, std::string faction);

    // InvalidOperationError naming the kind when the configuration leaves the
    // count open and the kind has no body facing provider.
    int32_t FacingCount() const;
    // A count set by the entity's body (the facings of the sequence it
    // shows) in place of the configured or provided one.
    void SetFacingCount(int32_t count) noexcept { facingCount_ = count; }
    TurnAngle ViewPitch() const noexcept { return config_->ViewPitch; }
    Int3Offset LocalToWorld(Int3Offset v) const { return config_->LocalToWorld(v); }
    IntRotation QuantizeRotation(IntRotation r) const { return config_->QuantizeRotation(r, FacingCount()); }
    TurnAngle QuantizeFacingWithProvider(TurnAngle facing) const {
        return config_->QuantizeFacing(facing, FacingCount());
    }
    TurnAngle QuantizeFacing(TurnAngle facing, int32_t count) const { return config_->QuantizeFacing(facing, count); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ModelFrameConfig* config_;
    const EntityDescriptor* descriptor_;
    std::string faction_;
    mutable std::optional<int32_t> facingCount_;
};

} // namespace Veltor::Common
