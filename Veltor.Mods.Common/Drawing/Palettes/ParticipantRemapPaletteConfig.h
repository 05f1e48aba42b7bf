#pragma once

// Per participant: BasePalette with the participant's colour put on
// RemapIndexes (all 256 when empty), as NamePrefix + name.

#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantPaletteProviderConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class ParticipantRemapPaletteConfig final : public ParticipantPaletteProviderConfig {
public:
    ParticipantRemapPaletteConfig() : ParticipantPaletteProviderConfig(std::string(PlayerPaletteName)) {}

    std::string BasePalette;
    std::vector<int32_t> RemapIndexes;
    bool AllowEffects = true;

    void LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName, ArgbColor colour,
                                bool replaceExisting) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
