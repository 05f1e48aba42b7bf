/*
 * Describes the shadow settings to the type system under their text names and builds the component
 * from them.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/GroundShadowModifierConfig.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/GroundShadowModifier.h"

namespace Veltor::Common {

// The component's base is handed this object's address. Colour is turned into the component's own
// fields at construction, while the offset and ZOffset are read through Config() on later calls.
std::unique_ptr<Object> GroundShadowModifierConfig::Create(EntityInitContext&) const {
    return std::make_unique<GroundShadowModifier>(*this);
}

const TypeInfo& GroundShadowModifierConfig::StaticType() {
    using C = GroundShadowModifierConfig;
    // The names are plain strings, so renaming a member does not rename its setting.
    static const TypeInfo& info = TypeInfo::Describe<C>("GroundShadowModifierConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ShadowColour", &C::ShadowColour)
                                      .Field("ShadowOffset", &C::ShadowOffset)
                                      .Field("ZOffset", &C::ZOffset)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
