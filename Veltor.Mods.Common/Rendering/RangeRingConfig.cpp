/*
 * Describes the ring's colour and width settings, and its role as a source of placement circles,
 * to the type system.
 */
#include "Veltor.Mods.Common/Rendering/RangeRingConfig.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& RangeRingConfig::StaticType() {
    using C = RangeRingConfig;
    // The names in quotes are the described setting names; renaming a member alone does not change
    // them.
    static const TypeInfo& info = TypeInfo::Describe<C>("RangeRingConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<PlacementCircleSource>()
                                      .Field("Colour", &C::Colour)
                                      .Field("Width", &C::Width)
                                      .Field("BorderColour", &C::BorderColour)
                                      .Field("BorderWidth", &C::BorderWidth);
    return info;
}

} // namespace Veltor::Common
