#pragma once

// The settings of an overlay of the entity's image that replays its
// sequence from an opening notice of the entity's other components to the
// closing one (a bay's lights while it loads), at an offset in the
// entity's own frame.
//
//     LoopingOverlay:
//         Sequence: lights
//         Offset: 0,128,64
//         Palette: effect

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlayConfig.h"

#include <memory>
#include <string_view>

namespace Veltor::Common {

class LoopingOverlayConfig : public SequenceOverlayConfig {
public:
    static constexpr std::string_view DefaultSequence = "active-overlay";

    LoopingOverlayConfig() : SequenceOverlayConfig(DefaultSequence) {}

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
