#pragma once

// An overlay of the entity's image at a body-local offset that plays its
// sequence once each time the entity, as a host, has serviced another; it
// is drawn only while it plays and the condition holds.
//
//     ReplayOverlay:
//         Sequence: service
//         Offset: 0,0,256

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class ReplayOverlayConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultSequence = "service";

    std::string Sequence{DefaultSequence};
    // Empty: the sprite body chooses.
    std::string Palette;
    Int3Offset Offset{};
    bool IsPlayerPalette = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
