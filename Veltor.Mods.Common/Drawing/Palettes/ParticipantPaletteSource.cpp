/*
 * Forwards each request for a participant's palettes to the configuration, adding no state of its
 * own beyond the pointer to it.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantPaletteSource.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantPaletteProviderConfig.h"

namespace Veltor::Common {

void ParticipantPaletteSource::UpdateParticipantPalettes(WorldRenderer& renderer, std::string_view participantName,
                                                         ArgbColor colour, bool replaceExisting) {
    // Virtual dispatch picks the concrete kind here; some kinds ignore the colour or the replace
    // flag.
    config_->LoadParticipantPalette(renderer, participantName, colour, replaceExisting);
}

const TypeInfo& ParticipantPaletteSource::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantPaletteSource>("ParticipantPaletteSource")
                                      .Interface<ParticipantPaletteProvider>();
    return info;
}

} // namespace Veltor::Common
