#pragma once

// Per participant: the palette BaseNamePrefix + name scaled by ScaleFactor
// (see ScaleRemap), as NamePrefix + name.

#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantPaletteProviderConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class ParticipantScaledPaletteConfig final : public ParticipantPaletteProviderConfig {
public:
    std::string BaseNamePrefix;
    bool AllowEffects = true;
    float ScaleFactor = 1.0f;
    bool ScaleColor = true;

    void LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName, ArgbColor colour,
                                bool replaceExisting) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
