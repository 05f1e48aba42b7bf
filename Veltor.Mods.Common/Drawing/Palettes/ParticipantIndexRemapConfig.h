#pragma once

// Per participant: BasePalette with the colours at its entry of
// ToIndexesByName put at FromIndexes (0..255 when empty), or an unchanged
// copy without an entry, as NamePrefix + name. An entry whose length is not
// that of FromIndexes is refused when the rules load.

#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantPaletteProviderConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class ParticipantIndexRemapConfig final : public ParticipantPaletteProviderConfig, public RuleSetLoadedHook {
public:
    ParticipantIndexRemapConfig() : ParticipantPaletteProviderConfig(std::string(PlayerPaletteName)) {}

    static constexpr std::string_view LengthMismatchText = "The index list of the participant ";
    static constexpr std::string_view LengthMismatchEnd = " does not match FromIndexes in length.";

    std::string BasePalette;
    std::vector<int32_t> FromIndexes;
    OrderedMap<std::string, std::vector<int32_t>> ToIndexesByName;
    bool AllowEffects = true;

    // FromIndexes, or 0..255 when it is empty.
    std::vector<int32_t> SourceIndexes() const;
    void LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName, ArgbColor colour,
                                bool replaceExisting) const override;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
