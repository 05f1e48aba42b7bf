/*
 * Makes a recoloured copy of one shared base palette for a participant and registers it under that
 * participant's own name. The base is looked up in the renderer during the call, so it has to be
 * registered before this runs.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantRemapPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/HueRemap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

void ParticipantRemapPaletteConfig::LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName,
                                                           ArgbColor colour, bool replaceExisting) const {
    // The remap is applied while the new palette is built from the base entry, so each participant
    // starts from the same unmodified colours and not from another participant's result.
    auto palette = std::make_shared<FixedPalette>(*RegisteredPalette(renderer, BasePalette),
                                                  HueRemap(RemapIndexSet(RemapIndexes), colour));
    renderer.AddPalette(NameFor(participantName), palette, AllowEffects, replaceExisting);
}

const TypeInfo& ParticipantRemapPaletteConfig::StaticType() {
    using C = ParticipantRemapPaletteConfig;
    // The static reference is initialised on the first call, and later calls return that same
    // description.
    static const TypeInfo& info = TypeInfo::Describe<C>("ParticipantRemapPaletteConfig")
                                      .Base<ParticipantPaletteProviderConfig>()
                                      .Field("BasePalette", &C::BasePalette)
                                      .Field("RemapIndexes", &C::RemapIndexes)
                                      .Field("AllowEffects", &C::AllowEffects)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
