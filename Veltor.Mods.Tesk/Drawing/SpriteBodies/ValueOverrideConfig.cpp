/*
 * Registers the settings of a facing body with the type system and builds the body from them,
 * passing itself along as the body's settings.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ValueOverrideConfig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ValueOverride.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> ValueOverrideConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ValueOverride>(context, *this);
}

// Described once, on the first call; an entry without Value keeps the member's default of -1.
const TypeInfo& ValueOverrideConfig::StaticType() {
    using C = ValueOverrideConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ValueOverrideConfig")
                                      .Base<Common::FacingBodyAnimationConfig>()
                                      .Field("Value", &C::Value)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
