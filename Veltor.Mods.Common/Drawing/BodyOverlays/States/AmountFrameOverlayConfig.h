#pragma once

// An overlay of the entity's image whose frame shows how full its
// ammunition pool is, read at every tick; drawn over the body while the
// first condition holds, frozen while the second does.
//
//     AmountFrameOverlay:
//         Sequence: pips

#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <string>

namespace Veltor::Common {

class AmountFrameOverlayConfig : public TwoConditionComponentConfig {
public:
    std::string Sequence;
    // Empty: the sprite body chooses.
    std::string Palette;
    bool IsPlayerPalette = false;

    AmountFrameOverlayConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
