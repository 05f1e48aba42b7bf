#pragma once

// The settings of an overlay of the entity's image that shows an activity
// carried out on the entity: its sequence plays once through at every step
// of the activity, at an offset in the entity's own frame.
//
//     ActivityOverlay:
//         Sequence: working
//         Offset: 0,0,128
//         Palette: effect

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodySequenceOnActivityConfig.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class ActivityOverlayConfig : public ConditionalComponentConfig {
public:
    std::string Sequence{BodySequenceOnActivityConfig::DefaultSequence};
    // Empty: the sprite body chooses.
    std::string Palette;
    Int3Offset Offset{};
    bool PaletteIsPlayerPalette = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
