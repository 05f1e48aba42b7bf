/*
 * Adds no fields of its own: the settings are those of the facing body configuration, and Create
 * hands them to an AppearanceOverrideBody, which falls back on them while no override applies.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AppearanceOverrideBodyConfig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AppearanceOverrideBody.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> AppearanceOverrideBodyConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AppearanceOverrideBody>(context, *this);
}

const TypeInfo& AppearanceOverrideBodyConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AppearanceOverrideBodyConfig>("AppearanceOverrideBodyConfig")
                                      .Base<Common::FacingBodyAnimationConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
