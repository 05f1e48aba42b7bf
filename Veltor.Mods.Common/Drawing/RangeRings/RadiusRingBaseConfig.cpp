/*
 * Registers the look fields once for the ring configurations, which inherit them by naming this
 * type as their base.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingBaseConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& RadiusRingBaseConfig::StaticType() {
    using C = RadiusRingBaseConfig;
    // Not marked Creatable, unlike the derived configurations: the constructor is protected and
    // each ring kind has to pass its own colour.
    static const TypeInfo& info = TypeInfo::Describe<C>("RadiusRingBaseConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<PlacementCircleSource>()
                                      .Field("Colour", &C::Colour)
                                      .Field("Width", &C::Width)
                                      .Field("BorderColour", &C::BorderColour)
                                      .Field("BorderWidth", &C::BorderWidth);
    return info;
}

} // namespace Veltor::Common
