/*
 * Supplies the variant's empty foreground list, the type descriptions of component and
 * configuration, and the factory step that builds one from the other.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyVariant.h"

#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyVariantConfig.h"

namespace Veltor::Common {

const RenderableList& SpriteBodyVariant::ForegroundRenderables() const {
    // Static because the method returns a reference: a plain local would be gone by the time the
    // caller read it.
    static const RenderableList none;
    return none;
}

const TypeInfo& SpriteBodyVariant::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpriteBodyVariant>("SpriteBodyVariant").Base<SpriteBody>();
    return info;
}

std::unique_ptr<Object> SpriteBodyVariantConfig::Create(EntityInitContext& context) const {
    return std::make_unique<SpriteBodyVariant>(context, *this);
}

const TypeInfo& SpriteBodyVariantConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SpriteBodyVariantConfig>("SpriteBodyVariantConfig").Base<SpriteBodyConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
