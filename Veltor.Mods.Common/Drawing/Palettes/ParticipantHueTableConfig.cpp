/*
 * Sets fixed colour shifts looked up by participant name; the participant's own colour plays no
 * part. Entry lengths are checked when the rules load and once more on use.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantHueTableConfig.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor::Common {

void ParticipantHueTableConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) {
    // Values beyond the fifth are accepted here and ignored later.
    for (const auto& [name, values] : HueTable)
        if (values.size() < 5)
            throw ContentError(
                fmt::format("The hue table entry {} has {} values; it needs five.", name, values.size()));
}

void ParticipantHueTableConfig::LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName,
                                                       ArgbColor, bool) const {
    const std::vector<float>* values = HueTable.Find(participantName);
    if (values == nullptr) return;
    // Guards the unchecked v[0] to v[4] below, in case the table did not go through RuleSetLoaded.
    if (values->size() < 5)
        throw IndexOutOfRangeError(fmt::format("The hue table entry {} has fewer than five values.", participantName));
    const std::vector<float>& v = *values;
    // An entry of 0.1, -0.2, 0.9, 0.3, 0.4 offsets hue by 0.1 and saturation by -0.2, scales value
    // by 0.9 and gives 0.3 to 0.4 as the hue range.
    renderer.SetPaletteColourShift(NameFor(participantName), v[0], v[1], v[2], v[3], v[4]);
}

const TypeInfo& ParticipantHueTableConfig::StaticType() {
    using C = ParticipantHueTableConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ParticipantHueTableConfig")
                                      .Base<ParticipantPaletteProviderConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("HueTable", &C::HueTable)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
