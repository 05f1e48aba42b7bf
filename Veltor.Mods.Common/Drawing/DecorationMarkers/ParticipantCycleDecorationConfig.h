#pragma once

// An animated decoration that takes turns among the participants the
// entity's participant list names (see ParticipantCycleDecoration): with
// PaletteIsPlayerPalette each run of Sequence draws in the next one's
// player palette.
//
//     ParticipantCycleDecoration:
//         Image: flags
//         Sequence: wave
//         Palette: player
//         PaletteIsPlayerPalette: true

#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AnimatedDecorationConfig.h"

namespace Veltor::Common {

class ParticipantCycleDecorationConfig final : public AnimatedDecorationConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
