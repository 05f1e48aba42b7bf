#pragma once

// Per participant: the colour shift that moves the hue band towards the
// participant's colour, for NamePrefix + name.

#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantPaletteProviderConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class ParticipantHuePaletteConfig final : public ParticipantPaletteProviderConfig {
public:
    float HueMin = 0.29f;
    float HueMax = 0.37f;
    float RefHue = 0.33f;
    float RefSaturation = 0.925f;
    float RefValue = 0.95f;

    void LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName, ArgbColor colour,
                                bool replaceExisting) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
