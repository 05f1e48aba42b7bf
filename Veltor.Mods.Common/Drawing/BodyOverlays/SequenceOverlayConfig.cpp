/*
 * Describes the settings common to the sequence overlays, for the concrete configs to name as
 * their base.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlayConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& SequenceOverlayConfig::StaticType() {
    using C = SequenceOverlayConfig;
    // There is no Creatable() here: the constructor is protected and the class defines no Create,
    // so the deriving configs supply that.
    static const TypeInfo& info = TypeInfo::Describe<C>("SequenceOverlayConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("Offset", &C::Offset)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette);
    return info;
}

} // namespace Veltor::Common
