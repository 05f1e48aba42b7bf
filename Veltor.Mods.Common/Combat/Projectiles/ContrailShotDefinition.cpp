/*
 * Describes the contrail settings shared by projectile kinds and packs them into the
 * ContrailSettings from which a shot makes its contrail. Derived kinds pull the description in
 * through Base, and their projectiles call Contrail once, at launch.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/ContrailShotDefinition.h"

namespace Veltor::Common {

// Unlike the concrete projectile kinds, this description is not marked Creatable: it only serves
// as a base for theirs.
const TypeInfo& ContrailShotDefinition::StaticType() {
    using C = ContrailShotDefinition;
    static const TypeInfo& info = TypeInfo::Describe<C>("ContrailShotDefinition")
                                      .Base<ProjectileDefinition>()
                                      .Field("ContrailLength", &C::ContrailLength)
                                      .Field("ContrailSkip", &C::ContrailSkip)
                                      .Field("ContrailDepthOffset", &C::ContrailDepthOffset)
                                      .Field("ContrailStartWidth", &C::ContrailStartWidth)
                                      .Field("ContrailEndWidth", &C::ContrailEndWidth)
                                      .Field("ContrailStartColour", &C::ContrailStartColour)
                                      .Field("ContrailStartUsesOwnerColour", &C::ContrailStartUsesOwnerColour)
                                      .Field("ContrailStartAlpha", &C::ContrailStartAlpha)
                                      .Field("ContrailHasEndColour", &C::ContrailHasEndColour)
                                      .Field("ContrailEndColour", &C::ContrailEndColour)
                                      .Field("ContrailEndUsesOwnerColour", &C::ContrailEndUsesOwnerColour)
                                      .Field("ContrailEndAlpha", &C::ContrailEndAlpha);
    return info;
}

// Builds a fresh value on each call and checks nothing: a length below 1, a missing end width and
// an unused end colour are passed on as they are.
ContrailSettings ContrailShotDefinition::Contrail() const {
    ContrailSettings settings;
    settings.Length = ContrailLength;
    settings.Colour = ContrailStartColour;
    // The cast keeps the low 8 bits, so alphas belong in 0 to 255: 256 would become 0 and -1 would
    // become 255.
    settings.StartAlpha = static_cast<uint8_t>(ContrailStartAlpha);
    settings.StartUsesPlayerColour = ContrailStartUsesOwnerColour;
    settings.HasEndColour = ContrailHasEndColour;
    settings.EndColour = ContrailEndColour;
    settings.EndAlpha = static_cast<uint8_t>(ContrailEndAlpha);
    settings.EndUsesPlayerColour = ContrailEndUsesOwnerColour;
    settings.StartWidth = ContrailStartWidth;
    settings.EndWidth = ContrailEndWidth;
    settings.Skip = ContrailSkip;
    settings.DepthOffset = ContrailDepthOffset;
    return settings;
}

} // namespace Veltor::Common
