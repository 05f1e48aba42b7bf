#pragma once

// Per participant with an entry in HueTable: its five values (hue offset,
// saturation offset, value factor, lowest and highest hue) as the colour
// shift of NamePrefix + name. Participants without an entry get nothing.
// An entry of fewer than five values is refused when the rules load.

#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantPaletteProviderConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class ParticipantHueTableConfig final : public ParticipantPaletteProviderConfig, public RuleSetLoadedHook {
public:
    OrderedMap<std::string, std::vector<float>> HueTable;

    void LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName, ArgbColor colour,
                                bool replaceExisting) const override;
    // ContentError naming the first entry of fewer than five values.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
