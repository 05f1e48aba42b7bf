#pragma once

// The look of the arcs drawn between a controller and the entities it
// controls (see ControlArc). The drawn colour is Color's RGB (or the
// owner's with UseOwnerColor) under the alpha Transparency.
//
//     ControlArc:
//         UseOwnerColor: true
//         Transparency: 160
//         Offset: 0, 0, 512

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class ControlArcConfig final : public ComponentConfig {
public:
    ArgbColor Color{0xFFFF0000u};
    bool UseOwnerColor = false;
    int32_t Transparency = 255;
    // Added to both ends of each arc.
    Int3Offset Offset;
    TurnAngle Angle{64};
    WorldLength Width{43};
    int32_t Segments = 16;
    int32_t ZOffset = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
