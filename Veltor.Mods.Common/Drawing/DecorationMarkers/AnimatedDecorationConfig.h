#pragma once

// A looping sprite animation as a marker beside the entity, centred on the
// decoration point (see AnimatedDecoration). Without an Image the entity's
// kind names the image; with PaletteIsPlayerPalette the palette is Palette
// followed directly by the owner's internal name.
//
//     AnimatedDecoration:
//         Image: beacon
//         Sequence: blink
//         Palette: player
//         PaletteIsPlayerPalette: true
//         Position: Top

#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {

class AnimatedDecorationConfig : public DecorationComponentConfig {
public:
    std::optional<std::string> Image;
    // Nothing is drawn without one.
    std::optional<std::string> Sequence;
    std::string Palette{MarkerDefaults::Palette};
    bool PaletteIsPlayerPalette = false;

    AnimatedDecorationConfig() = default;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
