/*
 * Gives all per-participant palette configurations one runtime component, which calls back into
 * the virtual LoadParticipantPalette of the concrete kind.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantPaletteProviderConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantPaletteSource.h"

namespace Veltor::Common {

std::unique_ptr<Object> ParticipantPaletteProviderConfig::Create(EntityInitContext&) const {
    // The component keeps a pointer to this configuration, not a copy, so derived fields stay
    // reachable.
    return std::make_unique<ParticipantPaletteSource>(*this);
}

const TypeInfo& ParticipantPaletteProviderConfig::StaticType() {
    using C = ParticipantPaletteProviderConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ParticipantPaletteProviderConfig")
                                      .Base<ComponentConfig>()
                                      .Field("NamePrefix", &C::NamePrefix);
    return info;
}

} // namespace Veltor::Common
