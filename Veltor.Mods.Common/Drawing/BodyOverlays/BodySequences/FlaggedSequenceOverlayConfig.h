#pragma once

// The settings of an overlay that plays its own sequence of the entity's
// image in step with the entity's flagged sequence runner, shown only while
// it plays.
//
//     FlaggedSequenceOverlay:
//         Sequence: make-lights
//         Palette: team
//         PaletteIsPlayerPalette: true

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class FlaggedSequenceOverlayConfig : public ComponentConfig {
public:
    std::string Sequence;
    // Empty: the sprite body chooses.
    std::string Palette;
    bool PaletteIsPlayerPalette = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
