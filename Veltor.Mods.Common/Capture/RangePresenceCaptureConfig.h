#pragma once

// Presence capture by the entities within Radius of the entity's centre.
//
//     RangePresenceCapture:
//         Radius: 5c0
//         RequireUncontested: true

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Capture/PresenceCaptureConfigBase.h"

namespace Veltor::Common {

class RangePresenceCaptureConfig final : public PresenceCaptureConfigBase {
public:
    WorldLength Radius = WorldLength::FromCells(5);

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
