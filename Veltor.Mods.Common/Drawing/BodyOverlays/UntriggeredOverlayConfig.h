#pragma once

// The settings of an overlay of the entity's image built like the looping
// one but with nothing that starts it: it is loaded, placed and ticked, and
// never shown.
//
//     UntriggeredOverlay:
//         Sequence: lights

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlayConfig.h"

#include <memory>
#include <string_view>

namespace Veltor::Common {

class UntriggeredOverlayConfig : public SequenceOverlayConfig {
public:
    static constexpr std::string_view DefaultSequence = "standby-overlay";

    UntriggeredOverlayConfig() : SequenceOverlayConfig(DefaultSequence) {}

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
