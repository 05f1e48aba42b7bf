#pragma once

// The base of the projectile kinds that leave a contrail: the contrail's
// settings as the rules give them (ContrailLength, ContrailStartColour,
// ContrailStartAlpha and so on); a length below 1 leaves none.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class ContrailShotDefinition : public ProjectileDefinition {
public:
    int32_t ContrailLength = 0;
    // The newest positions left out of the drawing.
    int32_t ContrailSkip = 1;
    int32_t ContrailDepthOffset = 2047;
    WorldLength ContrailStartWidth{64};
    // None: the start width.
    std::optional<WorldLength> ContrailEndWidth;
    // Its alpha byte is replaced by ContrailStartAlpha.
    ArgbColor ContrailStartColour{0xFFFFFFFFu};
    bool ContrailStartUsesOwnerColour = false;
    int32_t ContrailStartAlpha = 255;
    bool ContrailHasEndColour = false;
    // Used when ContrailHasEndColour.
    ArgbColor ContrailEndColour{0u};
    bool ContrailEndUsesOwnerColour = false;
    int32_t ContrailEndAlpha = 0;

    ContrailSettings Contrail() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
